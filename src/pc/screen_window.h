#pragma once
// How the 80x25 screen fits a real window of another size, the same for the
// Unix terminal and the Windows console.

#include <string>
#include <string_view>
#include <vector>

#include "pc/text_screen.h"

namespace tolvik {

// A window of 24 rows, the default of most terminal emulators, shows 24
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

}  // namespace tolvik
