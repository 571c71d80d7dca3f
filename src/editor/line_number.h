#pragma once
// The question for a line number of the menu.

#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/console.h"

namespace tolvik {

// Reads a whole number: leading blanks, one optional sign, then decimal
// digits or "$" and hexadecimal digits, and nothing after them.
std::optional<long> ParseLineNumber(std::string_view text);

// Asks the question until a number from 1 to upper is typed, beeping at any
// other; nothing on ESC.
std::optional<std::uint8_t> AskLineNumber(Console& con, std::string_view question, std::uint8_t upper);

}  // namespace tolvik
