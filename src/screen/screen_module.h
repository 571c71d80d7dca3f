#pragma once
// The program's screen and keyboard helpers: display classification and the
// two cursor shapes, colours, the warning beep, writing at a position,
// reading keys straight from the BIOS, yes/no choices, upper case.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "base/pstring.h"
#include "pc/virtual_bios.h"

namespace tolvik {

struct CursorLines {
  std::uint8_t Start = 0;
  std::uint8_t End = 0;
};

// Module state, set once at start-up. 0 monochrome, 1 CGA class, 2 EGA, 3 VGA.
extern std::uint8_t DisplayClass;
extern CursorLines NormalCursor;
extern CursorLines InsertCursor;
// The one register block through which every BIOS call of this module goes.
extern Registers BiosRegs;

std::uint8_t DetectDisplay();
void InitCursorShapes();
void SetNormalCursor();
void SetInsertCursor();

void SetColors(std::uint8_t fg, std::uint8_t bg);
void Beep();  // 440 Hz for 200 ms
void WriteAt(std::uint8_t col, std::uint8_t row, std::string_view s);
void ReadBiosKey(std::uint8_t& ch, std::uint8_t& code);
char ReadChoice(std::string_view allowed);

void UpperCaseString(std::string& s);
template <std::size_t N>
void UpperCaseString(PString<N>& s) {
  for (std::size_t i = 1; i <= s.Size(); ++i) s.At(i) = UpperAscii(s.At(i));
}

}  // namespace tolvik
