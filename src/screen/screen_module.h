#pragma once
// The screen module: what the program builds on the console. The display
// class and the two cursor shapes (its state is kept in the Console),
// colours, the warning beep, writing at a position, reading keys straight
// from the BIOS, a choice among keys, and upper case.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "base/pstring.h"
#include "screen/console.h"

namespace tolvik {

// 0 monochrome, 1 CGA class, 2 EGA, 3 VGA, asked of the BIOS.
std::uint8_t DetectDisplay(Console& con);
// Sets the console's DisplayClass, NormalCursor and InsertCursor.
void InitCursorShapes(Console& con);
void SetNormalCursor(Console& con);
void SetInsertCursor(Console& con);

void SetColors(Console& con, std::uint8_t fg, std::uint8_t bg);
void Beep(Console& con);  // 440 Hz for 200 ms
void WriteAt(Console& con, std::uint8_t col, std::uint8_t row, std::string_view s);
void ReadBiosKey(Console& con, std::uint8_t& ch, std::uint8_t& code);
char ReadChoice(Console& con, std::string_view allowed);

void UpperCaseString(std::string& s);
template <std::size_t N>
void UpperCaseString(PString<N>& s) {
  for (std::size_t i = 1; i <= s.Size(); ++i) s.At(i) = UpperAscii(s.At(i));
}

}  // namespace tolvik
