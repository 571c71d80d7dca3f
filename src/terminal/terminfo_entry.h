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

  // The entry's parts point into its bytes: moved, never copied.
  TerminfoEntry(TerminfoEntry&&) = default;
  TerminfoEntry& operator=(TerminfoEntry&&) = default;
  TerminfoEntry(const TerminfoEntry&) = delete;
  TerminfoEntry& operator=(const TerminfoEntry&) = delete;

  bool Flag(std::string_view name) const;
  int Number(std::string_view name) const;  // -1 when absent
  // The string capability's value, NUL-terminated and kept as long as the
  // entry; null when the entry has none.
  const char* String(std::string_view name) const;
  // Whether a name stands for a string capability at all: a standard one
  // the program uses, or an extended string of this entry.
  bool IsStringName(std::string_view name) const;

 private:
  // The file's bytes; the strings are read where they lie in it, so that an
  // entry costs the program little more memory than its file.
  TerminfoEntry() = default;

  std::vector<char> file_;  // a vector: its bytes stay where they are when it moves
  std::string_view flags_;
  std::vector<int> numbers_;
  std::vector<int> strings_;  // where each value starts in file_, or -1
  std::map<std::string_view, bool, std::less<>> extendedFlags_;
  std::map<std::string_view, int, std::less<>> extendedNumbers_;
  std::map<std::string_view, int, std::less<>> extendedStrings_;  // where in file_
};

}  // namespace tolvik
