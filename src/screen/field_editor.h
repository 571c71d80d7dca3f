#pragma once
// Editing one line of text in place on the screen.

#include <array>
#include <cstdint>

#include "base/pstring.h"
#include "screen/console.h"

namespace tolvik {

// The keys the editor handles when they come without a character.
extern const std::array<std::uint8_t, 19> EditKeys;

// Edits `text` at (col, row) up to maxlen characters; exitKey receives the
// code of the ending key (fieldexit:: 13 Enter, 27 ESC, 59-68 F1-F10, 72 Up,
// 80 Down).
// Leaves the normal cursor behind the text and DirectVideo true.
void EditField(Console& con, std::uint8_t col, std::uint8_t row, PString<255>& text, std::uint8_t maxlen,
               std::uint8_t& exitKey);

}  // namespace tolvik
