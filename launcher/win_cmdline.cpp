#include "win_cmdline.h"

std::wstring winQuoteArgument(std::wstring_view arg) {
  if (arg.empty()) return L"\"\"";
  bool enclose = arg.find_first_of(L" \t") != std::wstring_view::npos;
  std::wstring out;
  if (enclose) out += L'"';
  // Backslashes mean themselves unless a double quote follows them, so a run
  // is held back until the next character shows whether it must be doubled.
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      out.append(backslashes * 2 + 1, L'\\');
    } else {
      out.append(backslashes, L'\\');
    }
    backslashes = 0;
    out += c;
  }
  if (enclose) {
    out.append(backslashes * 2, L'\\');
    out += L'"';
  } else {
    out.append(backslashes, L'\\');
  }
  return out;
}

std::wstring winCommandLine(std::initializer_list<std::wstring_view> args) {
  std::wstring line;
  for (std::wstring_view arg : args) {
    if (!line.empty()) line += L' ';
    line += winQuoteArgument(arg);
  }
  return line;
}
