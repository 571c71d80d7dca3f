#include "terminal/pc_colors.h"

#include <array>

#include "pc/text_screen.h"

namespace tolvik {

namespace {

// The terminal's number of each of the eight dark PC colours.
constexpr std::array<short, 8> AnsiOfDark = {
    0,  // black
    4,  // blue
    2,  // green
    6,  // cyan
    1,  // red
    5,  // magenta
    3,  // brown: the terminal's dark yellow
    7,  // light grey: the terminal's white
};

}  // namespace

short AnsiColorOf(std::uint8_t pcColor) {
  return static_cast<short>(AnsiOfDark[pcColor & 7] + ((pcColor & 8) != 0 ? 8 : 0));
}

TerminalColor TerminalColorOf(std::uint8_t attr, int colors) {
  const std::uint8_t fg = AttrFg(attr);
  const std::uint8_t bg = AttrBg(attr);
  const bool bright = (fg & 8) != 0;
  if (colors >= 16) return TerminalColor{AnsiColorOf(fg), AnsiColorOf(bg), false, false};
  if (colors >= 8) return TerminalColor{AnsiOfDark[fg & 7], AnsiOfDark[bg], bright, false};
  return TerminalColor{-1, -1, bright, bg != 0};
}

}  // namespace tolvik
