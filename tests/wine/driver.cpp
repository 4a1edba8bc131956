// Runs one case of the Windows launcher under Wine and checks what it did.
//
//   driver.exe <case> [<version>]
//   driver.exe --list
//
// The driver sits in a folder beside quiventa.exe, page.html (the assembled
// page, as expected on disk) and stubbin\rundll32.exe (the recording stub).
// Wine fills LocalAppData, PATH and the temporary folder from its own profile,
// so each case sets them here, inside Windows, and the launcher inherits them.
// Prints "ok <case>" or one "FAIL <case>: <reason>" line per fault; exit
// status 0 only when the case passed.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "short_strings.h"
#include "win_cmdline.h"

namespace {

const wchar_t* const kPageName = L"TVQ_Quiventa.html";
const wchar_t* const kOpenerStart = L"rundll32 url.dll,FileProtocolHandler ";
const DWORD kLauncherTimeoutMs = 30000;
const int kRecordWaitSteps = 600;  // of 50 ms
const DWORD kNotStartedWaitMs = 3000;

/*---- Small file and text helpers ----*/

std::string utf8(const std::wstring& text) {
  if (text.empty()) return "";
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

void print(const std::wstring& line) {
  std::string bytes = utf8(line + L"\n");
  DWORD done = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &done,
            nullptr);
}

DWORD attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }
bool exists(const std::wstring& path) { return attributes(path) != INVALID_FILE_ATTRIBUTES; }
bool isFolder(const std::wstring& path) {
  return exists(path) && (attributes(path) & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Creates every missing level of an absolute folder.
bool makeFolders(const std::wstring& path) {
  for (size_t at = path.find(L'\\', 3);; at = path.find(L'\\', at + 1)) {
    std::wstring level = path.substr(0, at);
    if (!isFolder(level) && !CreateDirectoryW(level.c_str(), nullptr)) return false;
    if (at == std::wstring::npos) return true;
  }
}

std::optional<std::string> readFile(const std::wstring& path) {
  // Sharing delete too: the stub's rename may still hold the record for a moment.
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(h);
  return bytes;
}

bool writeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
            done == bytes.size();
  return CloseHandle(h) && ok;
}

std::wstring folderOfThisProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return path.substr(0, path.rfind(L'\\'));
    }
    path.resize(path.size() * 2);
  }
}

std::wstring tempFolder() {
  std::wstring path(GetTempPathW(0, nullptr), L'\0');
  path.resize(GetTempPathW(static_cast<DWORD>(path.size()), path.data()));
  return path;
}

std::vector<std::wstring> lines(const std::wstring& text) {
  std::vector<std::wstring> out;
  size_t start = 0;
  for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
    out.push_back(text.substr(start, end - start));
  }
  return out;
}

/*---- One case ----*/

// What the stub wrote: the command line, the current folder, the start-up
// information, the standard handles and LocalAppData, one a line.
struct Record {
  std::wstring commandLine, folder, startup, handles, localAppData;
};

struct Outcome {
  bool exited = false;
  DWORD exitCode = 0;
  std::string output;  // what the launcher wrote to its standard output and error
  std::optional<Record> record;
  bool recordUnreadable = false;  // there, but could not be read
};

struct Case {
  std::wstring name, root, work;
  std::string page;  // the assembled page, as it must land on disk
  std::vector<std::wstring> faults;

  std::wstring at(const std::wstring& rel) const { return work + L"\\" + rel; }
  void fail(const std::wstring& why) { faults.push_back(why); }
  void expect(bool ok, const std::wstring& why) {
    if (!ok) fail(why);
  }
};

void setEnv(const wchar_t* name, const std::optional<std::wstring>& value) {
  SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
}

std::optional<Record> readRecord(const std::wstring& path) {
  std::optional<std::string> bytes = readFile(path);
  for (int i = 0; i < 40 && !bytes && exists(path); ++i) {
    Sleep(50);
    bytes = readFile(path);
  }
  if (!bytes) return std::nullopt;
  std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
  bytes->copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(wchar_t));
  std::vector<std::wstring> got = lines(text);
  if (got.size() != 5) return Record{text, L"", L"", L"", L""};
  return Record{got[0], got[1], got[2], got[3], got[4]};
}

// Starts the launcher in the case's current folder with the environment set
// up so far, waits for it (bounded), then for the stub's record when one is
// expected, or long enough to be sure none comes.
Outcome runLauncher(Case& c, bool openerExpected, const std::wstring& arguments = L"") {
  std::wstring record = c.at(L"record.txt"), release = c.at(L"release"), out = c.at(L"output.txt");
  setEnv(L"QV_RECORD", record);
  setEnv(L"QV_RELEASE", release);

  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE output = CreateFileW(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = startup.hStdError = output;
  std::wstring exe = c.root + L"\\quiventa.exe";
  std::wstring line = L"quiventa" + (arguments.empty() ? L"" : L" " + arguments);
  std::vector<wchar_t> buffer(line.begin(), line.end());
  buffer.push_back(L'\0');
  std::wstring cwd = c.at(L"cwd");
  PROCESS_INFORMATION started{};
  Outcome result;
  if (!CreateProcessW(exe.c_str(), buffer.data(), nullptr, nullptr, TRUE, 0, nullptr, cwd.c_str(),
                      &startup, &started)) {
    c.fail(L"the launcher could not be started, error " + std::to_wstring(GetLastError()));
  } else {
    result.exited = WaitForSingleObject(started.hProcess, kLauncherTimeoutMs) == WAIT_OBJECT_0;
    if (!result.exited) TerminateProcess(started.hProcess, 99);
    GetExitCodeProcess(started.hProcess, &result.exitCode);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
  CloseHandle(output);
  CloseHandle(input);

  if (openerExpected) {
    for (int i = 0; i < kRecordWaitSteps && !exists(record); ++i) Sleep(50);
  } else {
    Sleep(kNotStartedWaitMs);
  }
  result.record = readRecord(record);
  result.recordUnreadable = !result.record && exists(record);
  writeFile(release, "");
  result.output = readFile(out).value_or("(unreadable)");
  return result;
}

// Every run: exit status 0, at once, and nothing printed.
void expectQuietExit(Case& c, const Outcome& o) {
  c.expect(o.exited, L"the launcher was still running after 30 s (waiting for its child?)");
  c.expect(o.exitCode == 0, L"exit status " + std::to_wstring(o.exitCode) + L", not 0");
  c.expect(o.output.empty(), L"the launcher printed something");
}

// The page is on disk at `path`, byte for byte.
void expectPage(Case& c, const std::wstring& path) {
  std::optional<std::string> written = readFile(path);
  c.expect(written.has_value(), L"no page at " + path);
  if (written) c.expect(*written == c.page, L"the page at " + path + L" differs from the build's");
}

// The stub was started with exactly `path`, hidden, on the null device, from
// the launcher's current folder and with its environment.
void expectOpener(Case& c, const Outcome& o, const std::wstring& path,
                  const std::wstring& localAppData) {
  if (o.recordUnreadable) return c.fail(L"the stub's record could not be read");
  if (!o.record) return c.fail(L"the opener was not started");
  // Quoted by hand here, not by the launcher's own function.
  bool blank = path.find_first_of(L" \t") != std::wstring::npos;
  std::wstring expected = kOpenerStart + (blank ? L"\"" + path + L"\"" : path);
  const Record& r = *o.record;
  c.expect(r.commandLine == expected,
           L"opener command line [" + r.commandLine + L"], expected [" + expected + L"]");
  c.expect(r.folder == c.at(L"cwd"), L"opener started in " + r.folder);
  std::wstring hidden = L"show=" + std::to_wstring(SW_HIDE) + L" flags=" +
                        std::to_wstring(STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES);
  c.expect(r.startup == hidden, L"opener start-up information " + r.startup + L", expected " +
                                    hidden + L" (hidden window, standard handles given)");
  std::wstring character = std::to_wstring(FILE_TYPE_CHAR);
  c.expect(r.handles == L"std=" + character + L"," + character + L"," + character,
           L"opener standard handles are not the null device: " + r.handles);
  c.expect(r.localAppData == localAppData,
           L"opener's " + r.localAppData + L", expected " + localAppData);
}

void expectOpened(Case& c, const Outcome& o, const std::wstring& path,
                  const std::wstring& localAppData) {
  expectPage(c, path);
  expectOpener(c, o, path, localAppData);
}

/*---- The cases ----*/

// Every case but stub-only-in-current-folder puts the stub's folder on PATH
// after a folder without one and a folder holding a *folder* named rundll32.exe. The real
// rundll32 of the Wine prefix is kept off PATH, so no fault can reach a browser.
void standardPath(const Case& c) {
  setEnv(L"PATH", c.root + L"\\nostub;" + c.root + L"\\decoy;" + c.root + L"\\stubbin");
}

void freshStart(Case& c) {
  std::wstring base = c.at(L"Local");
  makeFolders(base);
  setEnv(L"LocalAppData", base);
  Outcome o = runLauncher(c, true);
  expectQuietExit(c, o);
  c.expect(isFolder(base + L"\\Tavistrell") && isFolder(base + L"\\Tavistrell\\Quiventa"),
           L"the two folder levels were not created");
  expectOpened(c, o, base + L"\\Tavistrell\\Quiventa\\" + kPageName, L"LocalAppData=" + base);
}

void secondStartOverEditedCopy(Case& c) {
  std::wstring base = c.at(L"Local");
  std::wstring page = base + L"\\Tavistrell\\Quiventa\\" + kPageName;
  makeFolders(base + L"\\Tavistrell\\Quiventa");
  writeFile(page, c.page + "<!-- the user's notes, longer than the page -->\n");
  setEnv(L"LocalAppData", base);
  Outcome o = runLauncher(c, true, L"--help C:\\elsewhere \"two words\"");
  expectQuietExit(c, o);
  expectOpened(c, o, page, L"LocalAppData=" + base);
}

void noLocalAppData(Case& c, const std::optional<std::wstring>& value) {
  setEnv(L"LocalAppData", value);
  Outcome o = runLauncher(c, true);
  expectQuietExit(c, o);
  std::wstring lad = value ? L"LocalAppData=" + *value : L"LocalAppData unset";
  expectOpened(c, o, tempFolder() + L"Tavistrell\\Quiventa\\" + kPageName, lad);
}

void baseWith(Case& c, const std::wstring& base) {
  setEnv(L"LocalAppData", base);
  Outcome o = runLauncher(c, true);
  expectQuietExit(c, o);
  expectOpened(c, o, base + L"\\Tavistrell\\Quiventa\\" + kPageName, L"LocalAppData=" + base);
}

// A file named Quiventa stands where the page folder belongs.
void fileInTheWay(Case& c) {
  std::wstring base = c.at(L"Local");
  makeFolders(base + L"\\Tavistrell");
  writeFile(base + L"\\Tavistrell\\Quiventa", "not a folder");
  setEnv(L"LocalAppData", base);
  Outcome o = runLauncher(c, true);
  expectQuietExit(c, o);
  c.expect(readFile(base + L"\\Tavistrell\\Quiventa") == std::string("not a folder"),
           L"the file named Quiventa was changed");
  c.expect(!exists(tempFolder() + L"Tavistrell"), L"a folder was made in the temporary folder");
  expectOpened(c, o, tempFolder() + kPageName, L"LocalAppData=" + base);
}

// Another program holds the page file open without sharing it (the way a
// read-only file refuses, which Wine run as root does not enforce): the first
// write fails and the page goes to the temporary folder. With the fallback
// file held too, the opener is still started with the fallback path.
void lockedPage(Case& c, bool fallbackLockedToo) {
  std::wstring base = c.at(L"Local");
  std::wstring page = base + L"\\Tavistrell\\Quiventa\\" + kPageName;
  std::wstring fallback = tempFolder() + kPageName;
  makeFolders(base + L"\\Tavistrell\\Quiventa");
  std::vector<std::wstring> toHold = {page};
  if (fallbackLockedToo) toHold.push_back(fallback);
  std::vector<HANDLE> held;
  for (const std::wstring& path : toHold) {
    writeFile(path, "kept");
    held.push_back(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    c.expect(held.back() != INVALID_HANDLE_VALUE, L"cannot hold " + path);
  }
  setEnv(L"LocalAppData", base);
  Outcome o = runLauncher(c, true);
  for (HANDLE h : held) CloseHandle(h);
  expectQuietExit(c, o);
  c.expect(readFile(page) == std::string("kept"), L"the held page file was changed");
  if (fallbackLockedToo) {
    c.expect(readFile(fallback) == std::string("kept"), L"the held fallback file was changed");
  } else {
    expectPage(c, fallback);
  }
  expectOpener(c, o, fallback, L"LocalAppData=" + base);
}

void noPathExt(Case& c) {
  setEnv(L"PATHEXT", std::nullopt);
  baseWith(c, c.at(L"Local"));
}

// The extensions tried are PATHEXT's own: without .EXE there, rundll32.exe on
// PATH is not the opener.
void pathExtWithoutExe(Case& c) {
  setEnv(L"PATHEXT", L".COM;.BAT;.CMD");
  std::wstring base = c.at(L"Local");
  setEnv(L"LocalAppData", base);
  Outcome o = runLauncher(c, false);
  expectQuietExit(c, o);
  c.expect(!o.record, L"rundll32.exe was started though PATHEXT leaves out .EXE");
  expectPage(c, base + L"\\Tavistrell\\Quiventa\\" + kPageName);
}

// A LocalAppData longer than MAX_PATH is read whole: the page lands at the
// full path or, where the system refuses a path that long, at the fallback;
// never at a path cut short.
void longBase(Case& c) {
  std::wstring base = c.at(L"Local");
  for (wchar_t letter = L'a'; letter < L'k'; ++letter) base += L"\\" + std::wstring(30, letter);
  setEnv(L"LocalAppData", base);
  Outcome o = runLauncher(c, true);
  expectQuietExit(c, o);
  std::wstring page = base + L"\\Tavistrell\\Quiventa\\" + kPageName;
  expectOpened(c, o, exists(page) ? page : tempFolder() + kPageName, L"LocalAppData=" + base);
}

// The stub is in the current folder and in a folder named by a relative
// entry; PATH itself leads to no rundll32 at all.
void onlyInCurrentFolder(Case& c) {
  std::wstring stub = c.root + L"\\stubbin\\rundll32.exe";
  makeFolders(c.at(L"cwd\\bin"));
  CopyFileW(stub.c_str(), c.at(L"cwd\\rundll32.exe").c_str(), FALSE);
  CopyFileW(stub.c_str(), c.at(L"cwd\\bin\\rundll32.exe").c_str(), FALSE);
  setEnv(L"PATH", L";.;bin;" + c.root + L"\\nostub");
  std::wstring base = c.at(L"Local");
  setEnv(L"LocalAppData", base);
  Outcome o = runLauncher(c, false);
  expectQuietExit(c, o);
  c.expect(!o.record, L"a rundll32.exe from the current folder was started");
  c.expect(readFile(base + L"\\Tavistrell\\Quiventa\\" + kPageName) == c.page,
           L"the page was not written");
}

std::wstring versionString(const std::vector<char>& info, const std::wstring& key) {
  void* value = nullptr;
  UINT length = 0;
  std::wstring query = L"\\StringFileInfo\\080904B0\\" + key;
  if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0) return L"";
  return std::wstring(static_cast<const wchar_t*>(value));
}

// What Explorer shows: the version information and the application icon.
void resources(Case& c, const std::wstring& version) {
  std::wstring exe = c.root + L"\\quiventa.exe";
  DWORD size = GetFileVersionInfoSizeW(exe.c_str(), nullptr);
  std::vector<char> info(size);
  if (size == 0 || !GetFileVersionInfoW(exe.c_str(), 0, size, info.data())) {
    return c.fail(L"no version information");
  }
  c.expect(versionString(info, L"ProductName") == L"Quiventa", L"product name");
  c.expect(versionString(info, L"CompanyName") == L"Tavistrell Education", L"company name");
  c.expect(!versionString(info, L"FileDescription").empty(), L"no description");
  c.expect(versionString(info, L"ProductVersion") == version, L"product version");
  c.expect(versionString(info, L"FileVersion") == version, L"file version");
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  c.expect(module && FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)),
           L"no application icon");  // 14: RT_GROUP_ICON
  if (module) FreeLibrary(module);
}

// The launcher's quoting, read back by the system's own CommandLineToArgvW,
// for every string of up to five characters that matter.
void quotingReadBackBySystem(Case& c) {
  for (const std::wstring& arg : allShortStrings(L"a \t\\\"\u00e9", 5)) {
    std::wstring line = L"x " + winQuoteArgument(arg) + L" y";
    int n = 0;
    LPWSTR* argv = CommandLineToArgvW(line.c_str(), &n);
    bool same = argv && n == 3 && arg == argv[1];
    if (argv) LocalFree(argv);
    if (!same) c.fail(L"[" + arg + L"] written as [" + line + L"] reads back differently");
    if (c.faults.size() >= 5) return;
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    print(L"usage: driver.exe <case> [<version>]");
    return 2;
  }
  std::wstring version = argc > 2 ? argv[2] : L"";
  const std::vector<std::pair<std::wstring, std::function<void(Case&)>>> cases = {
      {L"fresh-start", freshStart},
      {L"second-start", secondStartOverEditedCopy},
      {L"local-app-data-unset", [](Case& c) { noLocalAppData(c, std::nullopt); }},
      {L"local-app-data-empty", [](Case& c) { noLocalAppData(c, std::wstring()); }},
      {L"base-with-space", [](Case& c) { baseWith(c, c.at(L"User Data\\Local")); }},
      {L"base-without-space", [](Case& c) { baseWith(c, c.at(L"UserData\\Local")); }},
      // Not made beforehand: the launcher creates every missing level.
      {L"base-non-ascii",
       [](Case& c) { baseWith(c, L"C:\\users\\Jos\u00e9 M\u00fcller\\AppData\\Local"); }},
      {L"file-named-quiventa", fileInTheWay},
      {L"page-file-held", [](Case& c) { lockedPage(c, false); }},
      {L"both-files-held", [](Case& c) { lockedPage(c, true); }},
      {L"pathext-unset", noPathExt},
      {L"pathext-without-exe", pathExtWithoutExe},
      {L"base-longer-than-max-path", longBase},
      {L"stub-only-in-current-folder", onlyInCurrentFolder},
      {L"quoting-read-back-by-system", quotingReadBackBySystem},
      {L"resources", [&](Case& c) { resources(c, version); }},
  };
  if (std::wstring(argv[1]) == L"--list") {
    for (const auto& entry : cases) print(entry.first);
    return 0;
  }
  Case c;
  c.name = argv[1];
  c.root = folderOfThisProgram();
  c.work = c.root + L"\\cases\\" + c.name;
  std::optional<std::string> page = readFile(c.root + L"\\page.html");
  if (!page || !makeFolders(c.at(L"cwd")) || !makeFolders(c.at(L"temp"))) {
    print(L"FAIL " + c.name + L": cannot prepare " + c.work);
    return 1;
  }
  c.page = *page;
  setEnv(L"TMP", c.at(L"temp"));
  setEnv(L"TEMP", c.at(L"temp"));
  standardPath(c);

  bool known = false;
  for (const auto& [name, run] : cases) {
    if (name == c.name) {
      known = true;
      run(c);
    }
  }
  if (!known) c.fail(L"no such case");
  for (const std::wstring& fault : c.faults) print(L"FAIL " + c.name + L": " + fault);
  if (c.faults.empty()) print(L"ok " + c.name);
  return c.faults.empty() ? 0 : 1;
}
