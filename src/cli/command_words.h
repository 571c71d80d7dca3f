#pragma once
// The arguments of a command line as getopt_long wants them, and the two
// lines that every program prints after a mistake on its command line.

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// `program` and then `args`, as a NUL-ended argv whose words stay alive
// and writable as long as this object (getopt_long may reorder them).
class CommandWords {
 public:
  CommandWords(std::string_view program, const std::vector<std::string>& args);
  CommandWords(const CommandWords&) = delete;
  CommandWords& operator=(const CommandWords&) = delete;

  int Argc() const { return static_cast<int>(words_.size()); }
  char** Argv() { return argv_.data(); }
  // The word now at `index`, after whatever reordering getopt did.
  std::string At(int index) const { return argv_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<std::string> words_;
  std::vector<char*> argv_;
};

// "PROGRAM: MISTAKE" and "Try 'PROGRAM --help' for more information.", each
// with its line end, for standard error.
std::string UsageMistake(std::string_view program, std::string_view mistake);

}  // namespace tolvik
