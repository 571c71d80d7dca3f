/*
 * Prints one of two fixed pages and waits for a key. ShowHelp picks the row table by the lock;
 * ShowRows clears the screen, writes the rows in order and leaves the wait to ReadAnyKey, whose
 * result is dropped.
 */
#include "shell/help_page.h"

#include <array>
#include <string_view>

#include "base/version.h"
#include "screen/console.h"
#include "screen/start_screen.h"
#include "shell/any_key.h"

namespace tolvik {

namespace {

// LockedHelpRows takes rows 0, 2, 3 and the last from here by index, so a row inserted near the
// top changes the locked page too.
constexpr std::array<std::string_view, 18> HelpRows{
    "Tolvik " TOLVIK_VERSION " - List of available commands.",
    "",
    "Function key F1.",
    "Display this help page.",
    "",
    "Function key F2 - Add a new menu entry.",
    "Note: If you want to define an entry that launches a batch",
    "file, then it is important to remember to insert either \"CALL\"",
    "before the batch file name, if you use DOS 3.30 or later,",
    "or \"COMMAND /C\", if you work with a DOS version prior to 3.30.",
    "",
    "Function key F3 - Modify the current menu entry.",
    "",
    "Function key F4 - Move the current entry to another place in the menu.",
    "",
    "Function key F5 - Delete the current menu entry.",
    "",
    "Press any key to return to the menu.",
};

// A locked shell takes none of the editor's keys: in their place, the keys
// of the menu itself.
constexpr std::array<std::string_view, 14> LockedHelpRows{
    HelpRows[0], "",
    HelpRows[2], HelpRows[3],
    "",          "Up, Down, Home, End - Move the highlight through the menu.",
    "",          "Digits - Move to the next entry whose description begins with them.",
    "",          "Enter - Run the highlighted entry, or open its submenu.",
    "",          "ESC - Return to the menu above; in the main menu, leave the menu.",
    "",          HelpRows.back(),
};

// The two tables differ in length, hence the template.
template <std::size_t N>
void ShowRows(Console& con, const std::array<std::string_view, N>& rows) {
  StartScreen(con);  // white on black, cleared, through the BIOS
  // Stops one short of the end: of 18 rows, 0 to 16 go out with WriteLn and row 17 is left to the
  // Write below.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) con.WriteLn(rows[i]);
  con.Write(rows.back());  // the cursor stays behind the last row
  ReadAnyKey(con);
}

}  // namespace

void ShowHelp(Console& con, bool locked) {
  if (locked)
    ShowRows(con, LockedHelpRows);
  else
    ShowRows(con, HelpRows);
}

}  // namespace tolvik
