// Windows answers to platform.h, wide-character APIs only.
//
//   Folders: LocalAppData, the temporary folder, creating with parents
//   Files:   writing the whole page
//   Process: starting rundll32 url.dll,FileProtocolHandler, hidden, never waited for
#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform.h"
#include "win_cmdline.h"

namespace {

const wchar_t* const kOpener = L"rundll32";
const wchar_t* const kOpenerEntry = L"url.dll,FileProtocolHandler";
const wchar_t* const kDefaultPathExt = L".COM;.EXE;.BAT;.CMD";

/*---- Folders ----*/

// Asks a Win32 call that fills a buffer and answers the length it needs, or 0
// on failure. The buffer is sized from the first answer, and asked again
// should the value grow between the two calls, so a long value is never cut
// short. Nothing when the call fails or the value is empty.
template <typename Fill>
std::optional<std::wstring> winAskString(Fill fill) {
  DWORD size = fill(nullptr, 0);
  while (size > 0) {
    std::wstring value(size, L'\0');
    DWORD got = fill(value.data(), size);
    if (got == 0) break;
    if (got < size) {
      value.resize(got);
      return value;
    }
    size = got;
  }
  return std::nullopt;
}

// The variable's value, or nothing when it is unset or empty.
std::optional<std::wstring> winEnv(const wchar_t* name) {
  return winAskString(
      [name](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(name, buffer, size); });
}

std::optional<Path> winUserCacheDir() {
  std::optional<std::wstring> local = winEnv(L"LocalAppData");
  if (!local) return std::nullopt;
  return Path(*local);
}

// An empty path when the system names no temporary folder at all; the
// writes below then fail or land relative to the current folder, and the
// launcher carries on as it does after any failure.
Path winTempDir() {
  return winAskString([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); })
      .value_or(std::wstring());
}

bool winIsFolder(const Path& dir) {
  DWORD attributes = GetFileAttributesW(dir.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// CreateDirectoryW makes one level, so each missing level is made in turn,
// from the root down. A level that exists as a folder is passed over (the
// user may not be allowed to create, say, C:\Users, which is there anyway);
// a file in the way makes the whole creation fail.
bool winMakeDirs(const Path& dir) {
  Path sofar = dir.root_path();
  for (const Path& part : dir.relative_path()) {
    sofar /= part;
    if (winIsFolder(sofar)) continue;
    if (!CreateDirectoryW(sofar.c_str(), nullptr) && !winIsFolder(sofar)) return false;
  }
  return winIsFolder(dir);
}

/*---- Files ----*/

// CREATE_ALWAYS creates the file or truncates the one there; a read-only
// file refuses, which sends the page to the fallback path.
bool winWriteWholeFile(const Path& file, std::string_view bytes) {
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  while (written && !bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD done = 0;
    written = WriteFile(h, bytes.data(), chunk, &done, nullptr) && done > 0;
    if (written) bytes.remove_prefix(done);
  }
  bool closed = CloseHandle(h) != 0;
  return written && closed;
}

/*---- Process ----*/

std::vector<std::wstring> winSplit(const std::wstring& list) {
  std::vector<std::wstring> items;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(L';', start);
    if (end == std::wstring::npos) end = list.size();
    if (end > start) items.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

bool winIsFile(const Path& file) {
  DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Walks the folders of PATH in order, trying the name (given without an
// extension) with each extension of PATHEXT. Only absolute folders count: the
// current folder, an empty entry or a relative one could hold a planted
// program. SearchPathW is no help here, as it looks in the system folder and
// the current folder before PATH.
std::optional<Path> winFindOnPath(const std::wstring& name) {
  std::optional<std::wstring> path = winEnv(L"PATH");
  if (!path) return std::nullopt;
  std::vector<std::wstring> extensions = winSplit(winEnv(L"PATHEXT").value_or(kDefaultPathExt));
  for (const std::wstring& entry : winSplit(*path)) {
    Path dir(entry);
    if (!dir.is_absolute()) continue;
    for (const std::wstring& ext : extensions) {
      Path program = dir / (name + ext);
      if (winIsFile(program)) return program;
    }
  }
  return std::nullopt;
}

// The opener's standard input, output and error: the null device, inheritable
// so that the child receives it.
HANDLE winOpenNullDevice() {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, OPEN_EXISTING, 0, nullptr);
}

void winStartOpener(const Path& file) {
  std::optional<Path> program = winFindOnPath(kOpener);
  if (!program) return;
  // CreateProcessW may write into the command line while it parses it, so
  // it gets a buffer of its own rather than a string constant.
  std::wstring line = winCommandLine({kOpener, kOpenerEntry, file.native()});
  std::vector<wchar_t> buffer(line.begin(), line.end());
  buffer.push_back(L'\0');

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  HANDLE null = winOpenNullDevice();
  bool hasNull = null != INVALID_HANDLE_VALUE;
  if (hasNull) {
    startup.dwFlags |= STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = null;
  }
  // Environment and current folder are the launcher's own (nullptr), and
  // CREATE_NO_WINDOW keeps a console from showing should the opener be a
  // console program. The child runs on its own: its handles are let go at once.
  PROCESS_INFORMATION started{};
  if (CreateProcessW(program->c_str(), buffer.data(), nullptr, nullptr, hasNull, CREATE_NO_WINDOW,
                     nullptr, nullptr, &startup, &started)) {
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
  if (hasNull) CloseHandle(null);
}

}  // namespace

Platform nativePlatform() {
  return {winUserCacheDir, winTempDir, winMakeDirs, winWriteWholeFile, winStartOpener};
}

#endif  // _WIN32
