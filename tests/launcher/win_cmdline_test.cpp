// The Windows command-line quoting that hands the page's path to rundll32.
#include "win_cmdline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "short_strings.h"

namespace {

// Splits a command line back into arguments the way CommandLineToArgvW does
// for every argument after the program name: space and tab separate
// arguments outside quotes; 2n backslashes before a double quote give n
// backslashes and the quote opens or closes a quoted part; 2n+1 give n and a
// literal quote; other backslashes stand for themselves.
std::vector<std::wstring> decode(const std::wstring& line) {
  std::vector<std::wstring> args;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
    if (i == line.size()) break;
    std::wstring arg;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) {
      size_t backslashes = 0;
      while (i < line.size() && line[i] == L'\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == L'"') {
        arg.append(backslashes / 2, L'\\');
        if (backslashes % 2 == 1) {
          arg += L'"';
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        arg.append(backslashes, L'\\');
        if (i < line.size() && backslashes == 0) arg += line[i++];
      }
    }
    args.push_back(arg);
  }
  return args;
}

struct Quoting {
  const wchar_t* arg;
  const wchar_t* quoted;
};

const Quoting kQuoting[] = {
    {L"", L"\"\""},
    {L"url.dll,FileProtocolHandler", L"url.dll,FileProtocolHandler"},
    {L"C:\\Users\\Ann\\AppData\\Local\\Tavistrell\\Quiventa\\TVQ_Quiventa.html",
     L"C:\\Users\\Ann\\AppData\\Local\\Tavistrell\\Quiventa\\TVQ_Quiventa.html"},
    {L"D:\\User Data\\Tavistrell\\Quiventa\\TVQ_Quiventa.html",
     L"\"D:\\User Data\\Tavistrell\\Quiventa\\TVQ_Quiventa.html\""},
    {L"C:\\users\\Jos\u00e9 M\u00fcller\\x.html", L"\"C:\\users\\Jos\u00e9 M\u00fcller\\x.html\""},
    {L"a\tb", L"\"a\tb\""},
    {L" ", L"\" \""},
    {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
    {L"a\"b", L"a\\\"b"},
    {L"\"", L"\\\""},
    {L"a\\\"b", L"a\\\\\\\"b"},
    {L"a\\\\\"b", L"a\\\\\\\\\\\"b"},
    {L"C:\\dir with space\\", L"\"C:\\dir with space\\\\\""},
    {L"a b\\\\", L"\"a b\\\\\\\\\""},
    {L"C:\\dir\\", L"C:\\dir\\"},
    {L"\\\\server\\share\\a b", L"\"\\\\server\\share\\a b\""},
    {L"a\\b c\\d", L"\"a\\b c\\d\""},
    {L"a\nb", L"a\nb"},
};

TEST(WinQuoteArgument, FollowsTheConvention) {
  for (const Quoting& q : kQuoting) {
    SCOPED_TRACE(std::wstring(L"[") + q.arg + L"]");
    EXPECT_EQ(winQuoteArgument(q.arg), q.quoted);
  }
}

TEST(WinQuoteArgument, SurvivesTheRoundTrip) {
  for (const Quoting& q : kQuoting) {
    SCOPED_TRACE(std::wstring(L"[") + q.arg + L"]");
    std::vector<std::wstring> back = decode(L"rundll32 " + winQuoteArgument(q.arg));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1], q.arg);
  }
}

// Every string of up to five characters from an alphabet of the characters
// that matter comes back from the decoder unchanged and as one argument.
TEST(WinQuoteArgument, SurvivesTheRoundTripForEveryShortString) {
  for (const std::wstring& arg : allShortStrings(L"a \t\\\"", 5)) {
    std::vector<std::wstring> back = decode(L"x " + winQuoteArgument(arg) + L" y");
    ASSERT_EQ(back.size(), 3u) << L"argument [" << arg << L"]";
    EXPECT_EQ(back[1], arg);
  }
}

TEST(WinCommandLine, JoinsQuotedArgumentsWithSpaces) {
  EXPECT_EQ(winCommandLine({L"rundll32", L"url.dll,FileProtocolHandler",
                            L"D:\\User Data\\Tavistrell\\Quiventa\\TVQ_Quiventa.html"}),
            L"rundll32 url.dll,FileProtocolHandler "
            L"\"D:\\User Data\\Tavistrell\\Quiventa\\TVQ_Quiventa.html\"");
  EXPECT_EQ(winCommandLine({L"rundll32", L"url.dll,FileProtocolHandler", L"C:\\t\\x.html"}),
            L"rundll32 url.dll,FileProtocolHandler C:\\t\\x.html");
  EXPECT_EQ(winCommandLine({L"p", L"", L"b"}), L"p \"\" b");
}

}  // namespace
