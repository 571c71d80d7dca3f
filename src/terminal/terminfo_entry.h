#pragma once
// A terminal's compiled terminfo entry, read from the bytes of its file in
// the terminfo database (the format of term(5): the legacy one and the one
// with 32-bit numbers, and the extended capabilities after them). Only what
// the program asks for is named: the standard capabilities it uses, by their
// short names, and any extended one by its own name.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

class TerminfoEntry {
 public:
  // Empty when the bytes are not a well-formed entry.
  static std::optional<TerminfoEntry> Parse(std::string_view file);

  bool Flag(std::string_view name) const;
  int Number(std::string_view name) const;  // -1 when absent
  // The string capability's value; null when the entry has none.
  const std::string* String(std::string_view name) const;
  // Whether a name stands for a string capability at all: a standard one
  // the program uses, or an extended string of this entry.
  bool IsStringName(std::string_view name) const;

 private:
  std::vector<bool> flags_;
  std::vector<int> numbers_;
  std::vector<std::optional<std::string>> strings_;
  std::map<std::string, bool, std::less<>> extendedFlags_;
  std::map<std::string, int, std::less<>> extendedNumbers_;
  std::map<std::string, std::string, std::less<>> extendedStrings_;
};

}  // namespace tolvik
