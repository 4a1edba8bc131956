// Stands in for rundll32.exe in the Wine tests: records how it was started,
// in UTF-16 to the file named by QV_RECORD, one fact a line:
//   the command line exactly as received
//   the current folder
//   show=<wShowWindow> flags=<dwFlags> from the start-up information
//   std=<GetFileType of standard input>,<output>,<error>
//   LocalAppData=<value>, or "LocalAppData unset"
// then waits (at most 60 s) for the file named by QV_RELEASE, so that a
// launcher that waited for its child would be caught still running.
#include <windows.h>

#include <string>

namespace {

std::wstring env(const wchar_t* name, bool* set = nullptr) {
  SetLastError(0);
  DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (set) *set = size > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
  if (size == 0) return L"";
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

std::wstring currentFolder() {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring value(size, L'\0');
  value.resize(GetCurrentDirectoryW(size, value.data()));
  return value;
}

}  // namespace

int main() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  bool ladSet = false;
  std::wstring lad = env(L"LocalAppData", &ladSet);

  std::wstring text = GetCommandLineW();
  text += L"\n" + currentFolder();
  text += L"\nshow=" + std::to_wstring(startup.wShowWindow) + L" flags=" +
          std::to_wstring(startup.dwFlags);
  text += L"\nstd=" + std::to_wstring(GetFileType(GetStdHandle(STD_INPUT_HANDLE))) + L"," +
          std::to_wstring(GetFileType(GetStdHandle(STD_OUTPUT_HANDLE))) + L"," +
          std::to_wstring(GetFileType(GetStdHandle(STD_ERROR_HANDLE)));
  text += ladSet ? L"\nLocalAppData=" + lad : L"\nLocalAppData unset";
  text += L"\n";

  // Written beside the record and then renamed, so it is never read half done.
  std::wstring record = env(L"QV_RECORD");
  std::wstring part = record + L".part";
  HANDLE h = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 1;
  DWORD done = 0;
  WriteFile(h, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &done, nullptr);
  CloseHandle(h);
  MoveFileExW(part.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING);

  std::wstring release = env(L"QV_RELEASE");
  for (int i = 0; i < 1200 && GetFileAttributesW(release.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) {
    Sleep(50);
  }
  return 0;
}
