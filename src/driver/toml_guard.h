#pragma once
// A guard in front of toml++ 3.3, for every TOML text that `menu` and `mnu`
// read. Its test of a character beyond ASCII for white space reaches code
// it marks unreachable (undefined behaviour), and it makes that test
// wherever it looks for blanks: outside strings and comments, and after a
// backslash in a basic string. Such text is no TOML anyway, so it is refused
// before the parser sees it. Nesting, which could exhaust the stack of a
// parser that recurses, can be held to a limit in the same pass.

#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

namespace tolvik {

struct TomlHazard {
  enum class Kind { None, TooDeep, NonAscii };
  Kind kind = Kind::None;
  unsigned line = 0;  // from 1, where it stands
};

inline constexpr std::size_t NoNestingLimit = std::numeric_limits<std::size_t>::max();

// The first thing in the text that the parser is not to see: a character
// beyond ASCII where it would test it, or nesting of more than `maxNesting`
// levels (tables, arrays, inline tables and the dots of keys).
TomlHazard FirstTomlHazard(std::string_view text, std::size_t maxNesting);

// The line of the first such character; nothing when there is none.
inline std::optional<unsigned> LineOfStrayCharacter(std::string_view text) {
  const TomlHazard hazard = FirstTomlHazard(text, NoNestingLimit);
  if (hazard.kind == TomlHazard::Kind::NonAscii) return hazard.line;
  return std::nullopt;
}

}  // namespace tolvik
