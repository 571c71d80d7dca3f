#include "base/shell_exec.h"

namespace tolvik {

namespace {

// Whether a control operator stands outside quotes, as /bin/sh reads them:
// nothing is special inside '...', and inside "..." and outside quotes a
// backslash takes the next character literally.
bool JoinsCommands(std::string_view line) {
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote == '\'') {
      if (c == '\'') quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (quote == '"') {
      if (c == '"') quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';' || c == '&' || c == '|' || c == '(' || c == ')' || c == '\n') {
      return true;
    }
  }
  return quote != 0;  // unbalanced: the shell's own message, unchanged
}

}  // namespace

std::string ExecInPlace(std::string_view line) {
  if (!line.starts_with("'/") || JoinsCommands(line)) return std::string(line);
  return "exec " + std::string(line);
}

}  // namespace tolvik
