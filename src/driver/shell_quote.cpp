/*
 * Wraps a word in single quotes; an empty word becomes '', still one argument.
 */
#include "driver/shell_quote.h"

namespace tolvik {

std::string QuoteForShell(std::string_view word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted.push_back(c);
  }
  quoted.push_back('\'');
  return quoted;
}

}  // namespace tolvik
