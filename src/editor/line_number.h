#pragma once
// The question for a line number of the menu.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvik {

// Reads a whole number: leading blanks, one optional sign, then decimal
// digits or "$" and hexadecimal digits, and nothing after them.
std::optional<long> ParseLineNumber(std::string_view text);

bool AskLineNumber(std::string_view question, std::uint8_t upper, std::uint8_t& line);

}  // namespace tolvik
