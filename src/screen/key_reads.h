#pragma once
// Reading keys beside the console's ReadKey: straight from the BIOS, and a
// choice among a few keys.

#include <cstdint>
#include <string_view>

#include "screen/console.h"

namespace tolvik {

// Through the BIOS keyboard service, past the console's pending scan code.
// A key without a character, and Backspace, Tab, Enter and ESC, come as
// ch 0 with the code in `code`; any other key as its character in both.
void ReadBiosKey(Console& con, std::uint8_t& ch, std::uint8_t& code);
// Waits for one of the allowed characters, any case, and gives it in upper
// case; every other key beeps.
char ReadChoice(Console& con, std::string_view allowed);

}  // namespace tolvik
