#pragma once
// Where the emulated screen meets the real terminal: its size, the cursor
// shape, and where the terminal's cursor is left when the program ends.

#include <string>
#include <string_view>
#include <vector>

#include "pc/text_screen.h"

namespace tolvik {

// A terminal of 24 rows, the default of most terminal emulators, shows 24
// rows of the 25 at a time (see TopRowShown); a smaller one shows a message
// instead, and ESC there ends the program.
inline constexpr int MinimumRows = ScreenRows - 1;
inline constexpr std::string_view TooSmallMessage =
    "Tolvik needs a terminal of at least 80 x 24. Enlarge it, or press ESC to leave.";

inline bool TerminalLargeEnough(int rows, int cols) { return rows >= MinimumRows && cols >= ScreenCols; }

// The screen row shown on the terminal's top row, for a terminal of `rows`
// rows (at least MinimumRows). Where all 25 do not fit, the window follows
// the cursor: it shows rows 1-24, and rows 2-25 while the cursor is on row
// 25. The cursor is never hidden (the PC's shapes keep only their scan
// lines) and the pick list leaves it at the start of the highlighted row,
// so the window follows the highlight too, and text that scrolls the
// screen, whose cursor stays on row 25, scrolls the window with it.
int TopRowShown(const TextScreen& screen, int rows);

// The message cut into lines of at most `width` characters at the blanks
// (a word longer than that is cut where it must be).
std::vector<std::string> WrapText(std::string_view text, int width);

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
