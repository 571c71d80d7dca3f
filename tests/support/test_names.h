#pragma once
// Readable names for table cases, so that CTest lists what each one checks.

#include <cctype>
#include <string>
#include <string_view>

namespace tolvik::testing {

// "3_VIM_notes_TXT": the case's number, then its text with every character
// that a test name may not hold made an underscore.
inline std::string CaseName(std::size_t index, std::string_view text) {
  std::string name = std::to_string(index) + "_";
  for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace tolvik::testing
