#pragma once
// The 16 PC text colours on a terminal. The PC numbers its colours 0 black,
// 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey and 8-15
// their bright forms; terminals number theirs in ANSI order (1 red, 4 blue).

#include <cstdint>

namespace tolvik {

// How one attribute byte is shown on a terminal with `colors` colours.
struct TerminalColor {
  short Fg = -1;  // terminal colour number, -1 with no colour at all
  short Bg = -1;
  bool Bold = false;     // the bright half of the text colours on an 8-colour terminal
  bool Reverse = false;  // a coloured background on a terminal without colour
  friend bool operator==(const TerminalColor&, const TerminalColor&) = default;
};

// The terminal's number of a PC colour 0-15, on a terminal with 16 colours or more.
short AnsiColorOf(std::uint8_t pcColor);

// With 16 colours or more each PC colour has its own; with 8 the bright text
// colours are the dark ones in bold; with fewer than 8 (no colour) a
// non-black background is reverse video and a bright text colour bold.
TerminalColor TerminalColorOf(std::uint8_t attr, int colors);

}  // namespace tolvik
