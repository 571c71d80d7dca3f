#include "wincon/console_cells.h"

#include "base/cp437.h"
#include "pc/text_screen.h"

namespace tolvik::console {

std::uint16_t ConsoleAttributeOf(std::uint8_t attr, bool colours) {
  if (!colours) return AttrBg(attr) != 0 ? static_cast<std::uint16_t>(0x07 | ReverseVideo) : std::uint16_t{0x07};
  return static_cast<std::uint16_t>(AttrFg(attr) | (AttrBg(attr) << 4));
}

char16_t ConsoleGlyphOf(std::uint8_t byte) {
  // Every glyph of code page 437 lies in the Basic Multilingual Plane.
  return static_cast<char16_t>(Cp437ToUnicode(byte));
}

}  // namespace tolvik::console
