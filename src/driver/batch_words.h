#pragma once
// How the DOS command interpreter reads the words of a line.

#include <optional>
#include <string_view>

#include "base/ascii.h"

namespace tolvik {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// DOS ends a command's name at a blank and also at "=", "," or ";".
inline bool IsDelimiter(char c) { return IsBlank(c) || c == '=' || c == ',' || c == ';'; }

inline std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

inline std::string_view TrimBlanks(std::string_view s) {
  s = SkipBlanks(s);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// `s` equals `upper`, an upper-case word, ignoring the case of a-z.
inline bool EqualsUpperWord(std::string_view s, std::string_view upper) {
  if (s.size() != upper.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (UpperAscii(s[i]) != upper[i]) return false;
  return true;
}

// When `line` begins with the command name `upper`, ignoring case, and the
// name ends there (at the end, a delimiter, or one of `alsoEnding`): the
// arguments that follow, delimiters skipped. Otherwise nothing.
inline std::optional<std::string_view> ArgumentsAfter(std::string_view line, std::string_view upper,
                                                      std::string_view alsoEnding = {}) {
  if (line.size() < upper.size() || !EqualsUpperWord(line.substr(0, upper.size()), upper)) return std::nullopt;
  std::string_view rest = line.substr(upper.size());
  if (rest.empty() || alsoEnding.find(rest.front()) != std::string_view::npos) return rest;
  if (!IsDelimiter(rest.front())) return std::nullopt;
  while (!rest.empty() && IsDelimiter(rest.front())) rest.remove_prefix(1);
  return rest;
}

}  // namespace tolvik
