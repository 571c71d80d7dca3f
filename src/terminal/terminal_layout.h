#pragma once
// Where the emulated screen meets the real terminal: its size, the cursor
// shape, and where the terminal's cursor is left when the program ends.

#include <string>
#include <string_view>
#include <vector>

#include "pc/screen_window.h"
#include "pc/text_screen.h"

namespace tolvik {

// The terminal's cursor styles (DECSCUSR numbers): a steady block stands for
// the insert cursor, whose top line is 0, a steady underline for any other.
// Style 0 is the terminal's own, the user's choice, put back at the end.
// A terminal without the styles (the Ss capability) shows its big cursor
// (cvvis) for the block and its normal one (cnorm) for any other.
inline constexpr int BlockCursorStyle = 2;
inline constexpr int UnderlineCursorStyle = 4;
inline constexpr std::string_view TerminalsOwnCursorStyle = "\x1b[0 q";
inline int CursorStyleOf(CursorShape shape) { return shape.Start == 0 ? BlockCursorStyle : UnderlineCursorStyle; }

// Whether to draw in colour, given NO_COLOR: set and not empty, the screen
// is drawn as on a terminal without colours (reverse video for the
// highlight), as the convention of that variable asks.
inline bool ColoursWanted(const char* noColor) { return noColor == nullptr || *noColor == '\0'; }

// Whether the row, or the whole screen, is blank on the PC's black: at the
// end such rows are cleared in the terminal's own colours, so that what runs
// next draws on the user's background, not on black.
bool RowShowsNothing(const TextScreen& screen, int row);
bool ScreenShowsNothing(const TextScreen& screen);

// The 1-based row at which the terminal's cursor is left at the end, so that
// what is printed after the program (the shell's prompt, a run-time error
// report) neither covers what the screen shows nor leaves a gap: the row of
// the PC cursor when it stands at column 1, else the row after it, and never
// above a row with something visible on it. May be ScreenRows + 1.
int RowAfterScreen(const TextScreen& screen);

}  // namespace tolvik
