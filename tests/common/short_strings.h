// Every string of up to a given length over a small alphabet: the exhaustive
// inputs of the command-line quoting checks, on Linux (GoogleTest) and under
// Wine (the driver), made by one generator.
#ifndef QUIVENTA_TESTS_SHORT_STRINGS_H
#define QUIVENTA_TESTS_SHORT_STRINGS_H

#include <cstddef>
#include <string>
#include <vector>

// Alphabet, longest length -> every string of 0 to that many characters, shortest first.
inline std::vector<std::wstring> allShortStrings(const std::wstring& alphabet,
                                                 std::size_t longest) {
  std::vector<std::wstring> all = {L""};
  for (std::size_t start = 0, length = 0; length < longest; ++length) {
    std::size_t end = all.size();
    for (std::size_t k = start; k < end; ++k) {
      for (wchar_t c : alphabet) all.push_back(all[k] + c);
    }
    start = end;
  }
  return all;
}

#endif  // QUIVENTA_TESTS_SHORT_STRINGS_H
