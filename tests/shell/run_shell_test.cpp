/*
 * Runs the shell from start to exit over a scratch directory and a headless PC, then checks the
 * screens, the menu files and the launch script it left. The keys are queued before Run, and the
 * host keeps a snapshot of the screen for each wait for a key, counted from 0. At(n) and the
 * two-argument Row(n, r) read such a snapshot, while Screen() and the one-argument Row(r) read the
 * screen after the end. In a run without typed dialog text, the key queued at place n therefore
 * answers the screen in snapshot n.
 */
#include "shell/run_shell.h"

// Whole runs of the shell: the first start, launching, submenus, the help page.

#include <filesystem>

#include <gtest/gtest.h>

#include "base/version.h"
#include "menus/menu_state.h"
#include "pc/text_screen.h"
#include "shell/loop_state.h"
#include "shell_fixture.h"
#include "shell_session.h"

namespace tolvik {
namespace {

using namespace testing;

// ESC at the welcome screen ends the run with exit code 0 before a menu exists, so neither a menu
// file nor a script may appear.
TEST_F(Shell, FirstStartWithoutMainMenuAndEsc) {
  Session session;
  session.host.Push(EscKey());
  const ProgramHalt end = session.Run();
  EXPECT_EQ(end.ExitCode, 0);
  EXPECT_EQ(end.Report, "");
  EXPECT_EQ(Rows(session.At(0), 1, 5),
            (std::vector<std::string>{
                "Welcome to Tolvik 3.10!",
                "Since there seems to be no main menu definition file available, we will start",
                "by defining the first entry of the main menu.",
                "Press ESC to quit now or any other key to define the first menu entry.",
                "",
            }));
  // Columns and rows count from 1: the fourth row holds 70 characters, so the cursor stands in
  // column 71.
  EXPECT_EQ(session.At(0).CursorCol, 71) << "the cursor stays behind the last row";
  EXPECT_EQ(session.At(0).CursorRow, 4);
  EXPECT_EQ(session.At(0).At(1, 1).Attr, Plain);
  EXPECT_TRUE(DirectoryNames().empty()) << "no script, no menu file";
  EXPECT_EQ(session.Row(1), "") << "the screen is cleared at the end";
  EXPECT_EQ(session.Screen().At(1, 1).Attr, Plain);
  EXPECT_EQ(session.shell.Menus.Menu.List.Count, 0);
}

// Leaving from the welcome screen writes no script, unlike ESC in a main menu, which writes the
// leaving form. A script from an earlier run must therefore keep its bytes, and so must the empty
// menu file.
TEST_F(Shell, WelcomeEscLeavesAnOldScriptAlone) {
  dir.Write("()TEMP.BAT", "old script\r\n");
  dir.Write("MAIN.MNU", "");  // an empty menu file is no menu
  Session session;
  session.host.Push(EscKey());
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(session.Row(0, 1), "Welcome to Tolvik 3.10!");
  EXPECT_EQ(dir.Read("()TEMP.BAT"), "old script\r\n");
  EXPECT_EQ(dir.Read("MAIN.MNU"), "");
}

// The whole first use: any key at the welcome screen (here a two-code one),
// the first entry defined, shown highlighted, and launched.
TEST_F(Shell, FirstEntryIsDefinedShownAndLaunched) {
  // A function key and an arrow send two codes, a character sends one. The welcome screen has to
  // take the whole key, or the second code would be read by the dialog that opens next.
  for (KeyEvent key : {FKey(1), ExtendedKey(scan::Up), CharKey('x')}) {
    SCOPED_TRACE(key.Scan);
    // The pass before saved a main menu, and with that file in place the welcome screen would not
    // come up.
    std::filesystem::remove(dir.File("MAIN.MNU"));
    Session session;
    session.host.Push(key);
    TypeCommandEntry(session.host, "Chess", 'd', "games\\chess\\", "chess.exe", 1);
    session.host.Push(EnterKey());
    const ProgramHalt end = session.Run();
    EXPECT_EQ(end.ExitCode, 0);
    EXPECT_EQ(session.Row(1, 1), "New menu entry definition.");
    // The menu is looked up by its title because the waits of the dialog lie between the welcome
    // screen and it.
    const std::size_t menu = session.WaitShowing(1, "Main menu.");
    EXPECT_EQ(session.Row(menu, 2), "Chess") << "nothing of the key reached the dialog";
    EXPECT_EQ(session.At(menu).At(1, 2).Attr, Highlight);
    EXPECT_EQ(session.host.Beeps(), 0);
    // The dialog normalizes what was typed: drive, path and command become upper case, the path
    // gains its leading backslash and loses the trailing one. So "games\chess\" is stored as
    // "\GAMES\CHESS".
    EXPECT_EQ(dir.Read("MAIN.MNU"), RecordBytes(CommandRecord("Chess", 'D', "\\GAMES\\CHESS", "CHESS.EXE")));
    EXPECT_EQ(dir.Read("()TEMP.BAT"), CommandForm('D', "\\GAMES\\CHESS", "CHESS.EXE", Home()));
    EXPECT_EQ(session.Row(1), "");
  }
}

// The space opens the dialog and ESC leaves it, after which the menu is saved without entries. An
// empty main menu then ends the run by itself, so no further key is queued. This way out does
// write a script, unlike ESC at the welcome screen.
TEST_F(Shell, LeavingTheFirstDialogWithEsc) {
  {
    Session session;
    session.host.Push({CharKey(' '), EscKey()});
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_TRUE(dir.Exists("MAIN.MNU"));
    EXPECT_EQ(dir.Read("MAIN.MNU"), "") << "saved with no entries";
    EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm) << "the empty menu counts as ESC at the top";
    EXPECT_FALSE(session.shell.Loop.CommandChosen) << "leaving is no command";
    EXPECT_EQ(session.host.Snapshots().size(), 2u) << "the empty menu reads no key";
  }
  // The first run left a main menu file of zero bytes. A new shell treats it as no menu and starts
  // with the welcome screen again.
  Session next;
  next.host.Push(EscKey());
  EXPECT_EQ(next.Run().ExitCode, 0);
  EXPECT_EQ(next.Row(0, 1), "Welcome to Tolvik 3.10!");
}

TEST_F(Shell, CommandWithParameters) {
  struct Case {
    std::string typed, line4;
  };
  // One space always parts the command from the typed text, so it stays even when nothing is
  // typed. Of 85 typed characters only the first 80 reach the script.
  for (const Case& c : {Case{"", "ED.EXE "}, Case{"notes.txt", "ED.EXE notes.txt"},
                        Case{std::string(85, 'p'), "ED.EXE " + std::string(80, 'p')}}) {
    SCOPED_TRACE(c.typed);
    dir.Write("MAIN.MNU", Editor);
    Session session;
    session.host.Push(EnterKey());
    TypeLine(session.host, c.typed);
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_EQ(session.Row(1, 1), "File name:");
    // The prompt stands in row 1 and the typed text is read in row 2.
    EXPECT_EQ(session.At(1).CursorRow, 2);
    EXPECT_EQ(dir.Read("()TEMP.BAT"), CommandForm('C', "\\UTIL", c.line4, Home()));
  }
}

TEST_F(Shell, CommandWithoutParametersLaunchesAtOnce) {
  dir.Write("MAIN.MNU", Editor + Chess);
  Session session;
  session.host.Push({ExtendedKey(scan::Down), EnterKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  // Both waits belong to the menu, one for Down and one for Enter. A third would mean that a
  // parameter prompt came up for an entry that does not ask.
  EXPECT_EQ(session.host.Snapshots().size(), 2u);
  EXPECT_EQ(dir.Read("()TEMP.BAT"), CommandForm('D', "\\GAMES\\CHESS", "CHESS.EXE", Home()));
  EXPECT_TRUE(session.shell.Loop.CommandChosen);
}

// Two shells at once, each over its own PC: what one is set up with and how
// it ends (locked, the script's folder, a chosen command, the screen) is
// its own.
TEST_F(Shell, TwoShellsSideBySideKeepTheirOwnState) {
  dir.Write("MAIN.MNU", Chess + Games);
  const std::string loop = dir.MakeDir("loop");
  Session locked;
  Session plain;
  locked.shell.Menus.Locked = true;
  locked.shell.Menus.ScriptFolder = loop;
  locked.host.Push({EnterKey()});
  // Down is answered in the menu, F1 opens the help page as snapshot 2, the first ESC closes that
  // page and the second leaves the menu.
  plain.host.Push({ExtendedKey(scan::Down), FKey(1), EscKey(), EscKey()});

  // Both shells are set up before either runs, and the locked one runs first. If its lock, script
  // folder or chosen command were shared, the plain run after it would show the locked help page,
  // write to the wrong folder or report a command.
  EXPECT_EQ(locked.Run().ExitCode, 0);
  EXPECT_EQ(plain.Run().ExitCode, 0);
  EXPECT_EQ(dir.Read("loop/()TEMP.BAT"), "REM Chess\r\n" + CommandForm('D', "\\GAMES\\CHESS", "CHESS.EXE", Home()))
      << "the locked shell names the entry for the audit log";
  EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm) << "the plain shell writes into the start directory";
  EXPECT_TRUE(locked.shell.Loop.CommandChosen);
  EXPECT_FALSE(plain.shell.Loop.CommandChosen);
  EXPECT_FALSE(plain.shell.Menus.Locked);
  EXPECT_EQ(plain.Row(2, 6), "Function key F2 - Add a new menu entry.") << "the unlocked help page";
  EXPECT_EQ(locked.Row(0, 1), "Main menu.") << "each keeps its own screens";
  EXPECT_EQ(locked.host.Snapshots().size(), 1u);
}

TEST_F(Shell, IntoASubmenuAndBack) {
  dir.Write("MAIN.MNU", Chess + Games);
  dir.Write("GAMES.MNU", Editor + Chess);
  Session session;
  // Snapshots 0 and 1 show the main menu, 2 and 3 the submenu, and 4 the main menu again. Down is
  // pressed in both menus, so a highlight on the first entry in snapshots 2 and 4 shows that a
  // menu starts from its top when it is entered or returned to.
  session.host.Push({ExtendedKey(scan::Down), EnterKey(), ExtendedKey(scan::Down), EscKey(), EscKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(Rows(session.At(2), 1, 4), (std::vector<std::string>{"My games.", "Editor", "Chess", ""}));
  EXPECT_EQ(session.At(2).At(1, 2).Attr, Highlight);
  EXPECT_EQ(Rows(session.At(4), 1, 3), (std::vector<std::string>{"Main menu.", "Chess", "My games"}));
  EXPECT_EQ(session.At(4).At(1, 2).Attr, Highlight) << "back on the parent's first entry";
  EXPECT_EQ(session.At(4).At(1, 3).Attr, Plain);
  EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm);
  EXPECT_EQ(dir.Read("GAMES.MNU"), Editor + Chess) << "moving between menus saves nothing";
}

// The script's last CD goes to the start directory, where the main menu lies, although the command
// was chosen one level down. The submenu leaves no trace in the script.
TEST_F(Shell, CommandInASubmenuReturnsToTheStartDirectory) {
  dir.Write("MAIN.MNU", Games);
  dir.Write("GAMES.MNU", Chess);
  Session session;
  session.host.Push({EnterKey(), EnterKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(dir.Read("()TEMP.BAT"), CommandForm('D', "\\GAMES\\CHESS", "CHESS.EXE", Home()));
}

TEST_F(Shell, MissingMenuScreenNamesTheTitle) {
  for (bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile);
    dir.Write("MAIN.MNU", Chess + Games);
    std::filesystem::remove(dir.File("GAMES.MNU"));
    if (emptyFile) dir.Write("GAMES.MNU", "");
    Session session;
    // End moves to the submenu entry, Enter opens it, and F3 answers the message screen in
    // snapshot 2. There F3 only means "any key": the dialog for a new entry follows, not the one
    // for modifying.
    session.host.Push({ExtendedKey(scan::End), EnterKey(), FKey(3)});  // every key goes on
    TypeCommandEntry(session.host, "Tetris", 'c', "", "tetris", 1);
    // The first ESC leaves the new submenu and the second leaves the main menu.
    session.host.Push({EscKey(), EscKey()});
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_EQ(Rows(session.At(2), 1, 3), (std::vector<std::string>{
                                             "The definition file for the menu \"My games\" was not found.",
                                             "Press any key to start defining the first entry of that menu.",
                                             "",
                                         }));
    EXPECT_EQ(session.Row(3, 1), "New menu entry definition.");
    const std::size_t sub = session.WaitShowing(1, "My games.");
    EXPECT_EQ(Rows(session.At(sub), 2, 3), (std::vector<std::string>{"Tetris", ""}));
    // An empty path is stored as the root, "\", and the drive and command in upper case.
    EXPECT_EQ(dir.Read("GAMES.MNU"), RecordBytes(CommandRecord("Tetris", 'C', "\\", "TETRIS")));
    // The submenu waits for one key only, the ESC, so the main menu is the very next snapshot.
    EXPECT_EQ(session.Row(sub + 1, 1), "Main menu.");
    EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm);
  }
}

// Adding a submenu entry only changes the parent's file. The submenu's own file is created when
// the entry is first opened and the dialog behind the message screen is left, even if nothing was
// defined there.
TEST_F(Shell, NewSubmenuIsDefinedOnFirstEntry) {
  dir.Write("MAIN.MNU", Chess);
  Session session;
  session.host.Push(FKey(2));
  TypeSubmenuEntry(session.host, "Tools", "tools", 2);
  session.host.Push({ExtendedKey(scan::Down), EnterKey(), CharKey(' '), EscKey(), EscKey(), EscKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  // The typed name "tools" is stored as "TOOLS.MNU", and the new entry comes after the existing
  // one.
  EXPECT_EQ(dir.Read("MAIN.MNU"), Chess + RecordBytes(SubmenuRecord("Tools", "TOOLS.MNU")));
  const std::size_t missing = session.WaitShowing(1, "The definition file for the menu \"Tools\" was not found.");
  EXPECT_EQ(session.Row(missing + 1, 1), "New menu entry definition.");
  EXPECT_EQ(dir.Read("TOOLS.MNU"), "") << "the dialog left with ESC, the save wrote no entry";
  EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm) << "the empty submenu went back, ESC left the top";
}

TEST_F(Shell, FunctionKeysWithoutADialogBeep) {
  dir.Write("MAIN.MNU", Chess + Editor);
  Session session;
  for (int f = 6; f <= 10; ++f) session.host.Push({ExtendedKey(scan::Down), FKey(f)});
  session.host.Push(EscKey());
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(session.host.Beeps(), 5);
  // The even waits are those before each Down and the last one before ESC. Since Down had moved to
  // the second entry, a highlight on the first shows that the menu starts over after the beep.
  for (std::size_t wait = 0; wait <= 10; wait += 2) {
    EXPECT_EQ(session.At(wait).At(1, 2).Attr, Highlight) << wait;
    EXPECT_EQ(session.At(wait).At(1, 3).Attr, Plain) << wait;
  }
  EXPECT_EQ(dir.Read("MAIN.MNU"), Chess + Editor);
}

TEST_F(Shell, HelpPage) {
  dir.Write("MAIN.MNU", Chess);
  Session session;
  // Up sends two codes. If only the first were taken, the menu would read the second as a key of
  // its own, with a beep or an extra wait, which the counts at the end exclude.
  session.host.Push({FKey(1), ExtendedKey(scan::Up), EscKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  const TextScreen& help = session.At(1);
  EXPECT_EQ(Rows(help, 1, 19), (std::vector<std::string>{
                                   "Tolvik 3.10 - List of available commands.",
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
                                   "",
                               }));
  EXPECT_EQ(help.CursorRow, 18) << "no line end after the last row";
  // The last row has 36 characters, so the cursor stays in column 37.
  EXPECT_EQ(help.CursorCol, 37);
  EXPECT_EQ(help.At(1, 1).Attr, Plain);
  EXPECT_EQ(session.Row(2, 1), "Main menu.") << "the key returned on its first code";
  EXPECT_EQ(session.host.Beeps(), 0) << "nothing of the key was left for the menu";
  EXPECT_EQ(session.host.Snapshots().size(), 3u);
}

// The welcome screen and the help page show the build's version, as
// `menu --version` does.
TEST_F(Shell, ShownVersionIsTheBuildsVersion) {
  Session welcome;
  welcome.host.Push(EscKey());
  EXPECT_EQ(welcome.Run().ExitCode, 0);
  // The literals join with the macro at compile time, so this expectation follows the version. The
  // tests that spell out 3.10 have to be changed along with it.
  EXPECT_EQ(welcome.Row(0, 1), "Welcome to Tolvik " TOLVIK_VERSION "!");

  // The welcome run wrote no menu file, so one is needed here before F1 can be pressed in a menu.
  dir.Write("MAIN.MNU", Chess);
  Session help;
  help.host.Push({FKey(1), CharKey(' '), EscKey()});
  EXPECT_EQ(help.Run().ExitCode, 0);
  EXPECT_EQ(help.Row(1, 1), "Tolvik " TOLVIK_VERSION " - List of available commands.");
}

}  // namespace
}  // namespace tolvik
