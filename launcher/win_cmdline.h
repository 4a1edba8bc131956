// The Windows command-line convention: how a list of arguments becomes the one
// string CreateProcessW takes, so that CommandLineToArgvW gives them back.
//
// Portable C++ over std::wstring, so the rules can be checked on any system.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Returns one argument written for a command line: "" when empty, enclosed in
// double quotes when it holds a space or a tab, each double quote preceded by a
// backslash, and a backslash run doubled only before a double quote or before
// the closing quote. Everything else is copied unchanged.
std::wstring winQuoteArgument(std::wstring_view arg);

// Returns the arguments, each quoted as above, joined by single spaces.
std::wstring winCommandLine(std::initializer_list<std::wstring_view> args);
