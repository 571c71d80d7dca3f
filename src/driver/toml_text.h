#pragma once
// TOML text read with toml++, for the files of `menu` and `mnu`; only the
// targets that have toml++ on their include path include this.

#include <toml++/toml.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/toml_guard.h"

namespace tolvik {

// The library's message may quote what it saw, a line end included.
inline std::string OneLine(std::string_view message) {
  std::string line;
  for (char c : message) {
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      line += '?';
    } else {
      line += c;
    }
  }
  return line;
}

// The text as a table; nothing when it is no TOML, with its first mistake
// added to `errors` as "LABEL:LINE: message". Text that toml++ cannot be
// given safely (driver/toml_guard.h) is refused first.
inline std::optional<toml::table> ParseTomlText(std::string_view text, const std::string& label,
                                                std::vector<std::string>& errors) {
  if (const std::optional<unsigned> line = LineOfStrayCharacter(text)) {
    errors.push_back(label + ":" + std::to_string(*line) +
                     ": a character other than ASCII outside quotes and comments (or first after a line-ending "
                     "backslash); TOML has none there");
    return std::nullopt;
  }
  try {
    return toml::parse(text, std::string_view(label));
  } catch (const toml::parse_error& error) {
    errors.push_back(label + ":" + std::to_string(error.source().begin.line) + ": " + OneLine(error.description()));
    return std::nullopt;
  }
}

}  // namespace tolvik
