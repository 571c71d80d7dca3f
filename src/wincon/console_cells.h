#pragma once
// Screen memory as the Windows console's cells: a code page 437 byte as its
// Unicode glyph (the table the terminal host uses), an attribute byte as a
// console attribute. Pure, so that it is tested on every system.

#include <cstdint>

namespace tolvik::console {

// The console numbers its colours as the PC does (1 blue, 2 green, 4 red, 8
// bright; the background above them). The blink bit is not shown, as on the
// terminal: the background takes colours 0-7. Without colours (NO_COLOR), light
// grey on black, and reverse video for a coloured background.
inline constexpr std::uint16_t ReverseVideo = 0x4000;  // COMMON_LVB_REVERSE_VIDEO
std::uint16_t ConsoleAttributeOf(std::uint8_t attr, bool colours = true);

// The glyph shown for the byte (a blank for 0).
char16_t ConsoleGlyphOf(std::uint8_t byte);

}  // namespace tolvik::console
