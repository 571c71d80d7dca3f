#pragma once
// A terminal's compiled terminfo entry, read from the bytes of its file in
// the terminfo database (the format of term(5): the legacy one and the one
// with 32-bit numbers, and the extended capabilities after them). Only what
// the program asks for is named: the standard capabilities it uses, by their
// short names, and any extended one by its own name.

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

  // An extended capability: its name and value (a flag's 0 or 1, a number,
  // or where a string starts in file_). Each kind is kept sorted by name,
  // of equal names in the file's order, and the last one counts.
  struct Extended {
    std::string_view Name;
    int Value;
  };
  static const Extended* Last(const std::vector<Extended>& list, std::string_view name);

  std::vector<char> file_;  // a vector: its bytes stay where they are when it moves
  bool wide_ = false;       // numbers of 32 bits
  std::string_view flags_;
  std::string_view numbers_;  // the numbers as the file has them, read when asked
  std::string_view strings_;  // the strings' 16-bit offsets into table_
  std::string_view table_;
  std::vector<Extended> extendedFlags_;
  std::vector<Extended> extendedNumbers_;
  std::vector<Extended> extendedStrings_;
};

}  // namespace tolvik
