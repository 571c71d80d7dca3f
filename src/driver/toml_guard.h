#pragma once
// A guard in front of toml++ 3.3: its parser reaches an unreachable point
// (undefined behaviour) when a character other than ASCII stands where it
// looks for blanks: outside quotes and comments, or first after a
// line-ending backslash in a """ string. Such text is no TOML anyway, so it
// is refused before the parser sees it.

#include <optional>
#include <string_view>

namespace tolvik {

// The line (from 1) of the first byte above 127 that stands outside a
// string and a comment, right after a backslash in a basic string, or first
// after a line-ending backslash inside a multi-line basic string; nothing
// when there is none. Three quotes open a multi-line string, a key's too.
// A string begins at a quote where a key or a value may: first on its line,
// after one of = [ , { or after the dot of a dotted key; after a quote
// elsewhere, which is no TOML, no quote opens a string any more.
std::optional<unsigned> LineOfStrayCharacter(std::string_view text);

}  // namespace tolvik
