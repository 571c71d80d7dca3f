#include "shell/run_shell.h"

#include <filesystem>
#include <new>

#include <gtest/gtest.h>

#include "support/headless_pc.h"
#include "base/host_path.h"
#include "menu_records.h"
#include "shell_globals.h"
#include "shell_session.h"
#include "shell/menus/shell_state.h"
#include "screen/pc/text_screen.h"

namespace tolvik {
namespace {

using namespace testing;

constexpr std::uint8_t Highlight = MakeAttr(14, 4);
constexpr std::uint8_t Plain = MakeAttr(15, 0);

const std::string LeavingForm = "CLS\r\nCD \\\r\n";

std::string CommandForm(char drive, const std::string& path, const std::string& line4, const std::string& home) {
  return "ECHO=OFF\r\n" + std::string{drive, ':'} + "\r\nCD " + path + "\r\n" + line4 + "\r\nC:\r\nCD " + home +
         "\r\nMENU\r\n";
}

std::vector<std::string> Rows(const TextScreen& screen, int from, int to) {
  std::vector<std::string> rows;
  for (int r = from; r <= to; ++r) rows.push_back(screen.RowText(r));
  return rows;
}

class Shell : public ::testing::Test {
 protected:
  std::string Home() const { return DosPathOf(dir.Path()); }
  ScratchDir dir;
};

const std::string Editor = RecordBytes(CommandRecord("Editor", 'C', "\\UTIL", "ED.EXE", true, "File name:"));
const std::string Chess = RecordBytes(CommandRecord("Chess", 'D', "\\GAMES\\CHESS", "CHESS.EXE"));
const std::string Games = RecordBytes(SubmenuRecord("My games", "GAMES.MNU"));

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
  EXPECT_EQ(session.At(0).CursorCol, 71) << "the cursor stays behind the last row";
  EXPECT_EQ(session.At(0).CursorRow, 4);
  EXPECT_EQ(session.At(0).At(1, 1).Attr, Plain);
  EXPECT_TRUE(DirectoryNames().empty()) << "no script, no menu file";
  EXPECT_EQ(session.Row(1), "") << "the screen is cleared at the end";
  EXPECT_EQ(session.Screen().At(1, 1).Attr, Plain);
  EXPECT_EQ(TheMenuList.Count, 0);
}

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
  for (KeyEvent key : {FKey(1), ExtendedKey(scan::Up), CharKey('x')}) {
    SCOPED_TRACE(key.Scan);
    std::filesystem::remove(dir.File("MAIN.MNU"));
    Session session;
    session.host.Push(key);
    TypeCommandEntry(session.host, "Chess", 'd', "games\\chess\\", "chess.exe", 1);
    session.host.Push(EnterKey());
    const ProgramHalt end = session.Run();
    EXPECT_EQ(end.ExitCode, 0);
    EXPECT_EQ(session.Row(1, 1), "New menu entry definition.");
    const std::size_t menu = session.WaitShowing(1, "Main menu.");
    EXPECT_EQ(session.Row(menu, 2), "Chess") << "nothing of the key reached the dialog";
    EXPECT_EQ(session.At(menu).At(1, 2).Attr, Highlight);
    EXPECT_EQ(session.host.Beeps(), 0);
    EXPECT_EQ(dir.Read("MAIN.MNU"), RecordBytes(CommandRecord("Chess", 'D', "\\GAMES\\CHESS", "CHESS.EXE")));
    EXPECT_EQ(dir.Read("()TEMP.BAT"), CommandForm('D', "\\GAMES\\CHESS", "CHESS.EXE", Home()));
    EXPECT_EQ(session.Row(1), "");
  }
}

TEST_F(Shell, LeavingTheFirstDialogWithEsc) {
  {
    Session session;
    session.host.Push({CharKey(' '), EscKey()});
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_TRUE(dir.Exists("MAIN.MNU"));
    EXPECT_EQ(dir.Read("MAIN.MNU"), "") << "saved with no entries";
    EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm) << "the empty menu counts as ESC at the top";
    EXPECT_FALSE(CommandChosen()) << "leaving is no command";
    EXPECT_EQ(session.host.Snapshots().size(), 2u) << "the empty menu reads no key";
  }
  Session next;
  next.host.Push(EscKey());
  EXPECT_EQ(next.Run().ExitCode, 0);
  EXPECT_EQ(next.Row(0, 1), "Welcome to Tolvik 3.10!");
}

TEST_F(Shell, CommandWithParameters) {
  struct Case {
    std::string typed, line4;
  };
  for (const Case& c : {Case{"", "ED.EXE "}, Case{"notes.txt", "ED.EXE notes.txt"},
                        Case{std::string(85, 'p'), "ED.EXE " + std::string(80, 'p')}}) {
    SCOPED_TRACE(c.typed);
    dir.Write("MAIN.MNU", Editor);
    Session session;
    session.host.Push(EnterKey());
    TypeLine(session.host, c.typed);
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_EQ(session.Row(1, 1), "File name:");
    EXPECT_EQ(session.At(1).CursorRow, 2);
    EXPECT_EQ(dir.Read("()TEMP.BAT"), CommandForm('C', "\\UTIL", c.line4, Home()));
  }
}

TEST_F(Shell, CommandWithoutParametersLaunchesAtOnce) {
  dir.Write("MAIN.MNU", Editor + Chess);
  Session session;
  session.host.Push({ExtendedKey(scan::Down), EnterKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(session.host.Snapshots().size(), 2u);
  EXPECT_EQ(dir.Read("()TEMP.BAT"), CommandForm('D', "\\GAMES\\CHESS", "CHESS.EXE", Home()));
  EXPECT_TRUE(CommandChosen());
}

TEST_F(Shell, IntoASubmenuAndBack) {
  dir.Write("MAIN.MNU", Chess + Games);
  dir.Write("GAMES.MNU", Editor + Chess);
  Session session;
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
    session.host.Push({ExtendedKey(scan::End), EnterKey(), FKey(3)});  // every key goes on
    TypeCommandEntry(session.host, "Tetris", 'c', "", "tetris", 1);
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
    EXPECT_EQ(dir.Read("GAMES.MNU"), RecordBytes(CommandRecord("Tetris", 'C', "\\", "TETRIS")));
    EXPECT_EQ(session.Row(sub + 1, 1), "Main menu.");
    EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm);
  }
}

TEST_F(Shell, NewSubmenuIsDefinedOnFirstEntry) {
  dir.Write("MAIN.MNU", Chess);
  Session session;
  session.host.Push(FKey(2));
  TypeSubmenuEntry(session.host, "Tools", "tools", 2);
  session.host.Push({ExtendedKey(scan::Down), EnterKey(), CharKey(' '), EscKey(), EscKey(), EscKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(dir.Read("MAIN.MNU"), Chess + RecordBytes(SubmenuRecord("Tools", "TOOLS.MNU")));
  const std::size_t missing = session.WaitShowing(1, "The definition file for the menu \"Tools\" was not found.");
  EXPECT_EQ(session.Row(missing + 1, 1), "New menu entry definition.");
  EXPECT_EQ(dir.Read("TOOLS.MNU"), "") << "the dialog left with ESC, the save wrote no entry";
  EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm) << "the empty submenu went back, ESC left the top";
}

TEST_F(Shell, ParentMenuGoneWhileInASubmenu) {
  for (bool removed : {true, false}) {
    SCOPED_TRACE(removed);
    dir.Write("MAIN.MNU", Games);
    dir.Write("GAMES.MNU", Chess);
    Session session;
    session.host.Push({EnterKey(), EscKey()});
    session.host.At(1, [&] {
      if (removed) {
        std::filesystem::remove(dir.File("MAIN.MNU"));
      } else {
        dir.Write("MAIN.MNU", "");
      }
    });
    const ProgramHalt end = session.Run();
    EXPECT_EQ(end.ExitCode, 1);
    EXPECT_EQ(end.Report, "");
    EXPECT_EQ(session.Row(1), "Error while reading the file MAIN.MNU!") << "the screen is left standing";
    EXPECT_EQ(session.Screen().CursorRow, 2);
    EXPECT_EQ(session.host.Beeps(), 2);
    EXPECT_FALSE(dir.Exists("()TEMP.BAT"));
    EXPECT_EQ(TheMenuList.Count, 0) << "released for the next run";
    EXPECT_TRUE(ThePathStack.IsEmpty());
  }
}

std::string Entries(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += RecordBytes(CommandRecord("Entry " + std::to_string(i), 'C', "\\", "X"));
  return bytes;
}

TEST_F(Shell, TwentyFourEntriesAndF2) {
  dir.Write("MAIN.MNU", Entries(24));
  Session session;
  session.host.Push({FKey(2), CharKey('q'), EscKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(session.Row(0, 25), "Entry 24") << "the 24th entry on the bottom row";
  EXPECT_EQ(session.Row(0, 1), "Main menu.");
  EXPECT_EQ(Rows(session.At(1), 1, 3), (std::vector<std::string>{
                                           "It is impossible to add more entries to the current menu!",
                                           "Press any key to continue.",
                                           "",
                                       }));
  EXPECT_EQ(session.host.Beeps(), 1) << "one bell";
  EXPECT_EQ(session.Row(2, 1), "Main menu.");
  EXPECT_EQ(session.At(2).At(1, 2).Attr, Highlight);
  EXPECT_EQ(dir.Read("MAIN.MNU"), Entries(24));
}

TEST_F(Shell, TwentyThreeEntriesAndF2OpensTheDialog) {
  dir.Write("MAIN.MNU", Entries(23));
  Session session;
  session.host.Push({FKey(2), EscKey(), EscKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(session.Row(1, 1), "New menu entry definition.");
  EXPECT_EQ(dir.Read("MAIN.MNU"), Entries(23));
}

TEST_F(Shell, EveryDialogIsFollowedByASave) {
  // F3, F4 and F5 left with ESC change nothing, yet the file is rewritten.
  for (KeyEvent key : {FKey(3), FKey(4), FKey(5)}) {
    SCOPED_TRACE(key.Scan);
    RecordFields fields = CommandRecord("Chess", 'D', "\\GAMES\\CHESS", "CHESS.EXE");
    fields.Reserved = ReservedPattern();
    dir.Write("MAIN.MNU", RecordBytes(fields) + Editor);
    const auto before = std::filesystem::last_write_time(dir.File("MAIN.MNU"));
    std::filesystem::last_write_time(dir.File("MAIN.MNU"), before - std::chrono::hours(1));
    Session session;
    session.host.Push({key, EscKey(), EscKey()});
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_GT(std::filesystem::last_write_time(dir.File("MAIN.MNU")), before - std::chrono::hours(1));
    EXPECT_EQ(dir.Read("MAIN.MNU"), RecordBytes(fields) + Editor);
  }
}

TEST_F(Shell, MoveIsSaved) {
  dir.Write("MAIN.MNU", Chess + Editor + Games);
  dir.Write("GAMES.MNU", Chess);
  Session session;
  session.host.Push(FKey(4));
  TypeLine(session.host, "3");
  session.host.Push(EscKey());
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(dir.Read("MAIN.MNU"), Editor + Games + Chess);
  const std::size_t menu = session.WaitShowing(1, "Main menu.", 1);
  EXPECT_EQ(Rows(session.At(menu), 2, 4), (std::vector<std::string>{"Editor", "My games", "Chess"}));
}

TEST_F(Shell, DeletingTheLastEntryOfASubmenuGoesBack) {
  dir.Write("MAIN.MNU", Chess + Games);
  dir.Write("GAMES.MNU", Editor);
  Session session;
  session.host.Push({ExtendedKey(scan::Down), EnterKey(), FKey(5), CharKey('y'), EscKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(dir.Read("GAMES.MNU"), "");
  EXPECT_EQ(dir.Read("MAIN.MNU"), Chess + Games);
  EXPECT_EQ(session.host.Snapshots().size(), 5u);
  EXPECT_EQ(Rows(session.At(4), 1, 3), (std::vector<std::string>{"Main menu.", "Chess", "My games"}));
  EXPECT_EQ(session.At(4).At(1, 2).Attr, Highlight);
  EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm);
}

TEST_F(Shell, DeletingTheLastEntryOfTheTopMenuLeaves) {
  dir.Write("MAIN.MNU", Games);
  dir.Write("GAMES.MNU", Chess);
  Session session;
  session.host.Push({FKey(5), CharKey('Y')});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(dir.Read("MAIN.MNU"), "");
  EXPECT_FALSE(dir.Exists("GAMES.MNU")) << "a deleted submenu takes its file along";
  EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm);
}

TEST_F(Shell, FunctionKeysWithoutADialogBeep) {
  dir.Write("MAIN.MNU", Chess + Editor);
  Session session;
  for (int f = 6; f <= 10; ++f) session.host.Push({ExtendedKey(scan::Down), FKey(f)});
  session.host.Push(EscKey());
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(session.host.Beeps(), 5);
  for (std::size_t wait = 0; wait <= 10; wait += 2) {
    EXPECT_EQ(session.At(wait).At(1, 2).Attr, Highlight) << wait;
    EXPECT_EQ(session.At(wait).At(1, 3).Attr, Plain) << wait;
  }
  EXPECT_EQ(dir.Read("MAIN.MNU"), Chess + Editor);
}

TEST_F(Shell, HelpPage) {
  dir.Write("MAIN.MNU", Chess);
  Session session;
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
  EXPECT_EQ(help.CursorCol, 37);
  EXPECT_EQ(help.At(1, 1).Attr, Plain);
  EXPECT_EQ(session.Row(2, 1), "Main menu.") << "the key returned on its first code";
  EXPECT_EQ(session.host.Beeps(), 0) << "nothing of the key was left for the menu";
  EXPECT_EQ(session.host.Snapshots().size(), 3u);
}

TEST_F(Shell, DamagedMainMenuEndsWithTheReadError) {
  dir.Write("MAIN.MNU", (Chess + Editor).substr(0, 1000));
  Session session;
  const ProgramHalt end = session.Run();
  EXPECT_EQ(end.ExitCode, 100);
  EXPECT_EQ(end.Report, "Runtime error 100");
  EXPECT_FALSE(dir.Exists("()TEMP.BAT"));
}

TEST_F(Shell, ReadOnlyMainMenuGivesTheWelcomeThenTheSaveFails) {
  dir.Write("MAIN.MNU", Chess);
  std::filesystem::permissions(dir.File("MAIN.MNU"), std::filesystem::perms::owner_read);
  Session session;
  session.host.Push(CharKey(' '));
  TypeCommandEntry(session.host, "Editor", 'c', "util", "ed", 1);
  const ProgramHalt end = session.Run();
  EXPECT_EQ(session.Row(0, 1), "Welcome to Tolvik 3.10!");
  EXPECT_EQ(end.ExitCode, 5);
  EXPECT_EQ(end.Report, "Runtime error 5");
  EXPECT_EQ(dir.Read("MAIN.MNU"), Chess);
}

// A submenu entry whose file name is not bare: Enter is a key without a
// meaning, F5 deletes the entry alone, F3 works as for any entry.
TEST_F(Shell, ForeignSubmenuNameIsNeverTouched) {
  std::filesystem::create_directory(dir.File("SUB"));
  dir.Write("SUB/X.MNU", Chess);
  const std::string menu = Editor + RecordBytes(SubmenuRecord("Away", "SUB\\X.MNU"));
  dir.Write("MAIN.MNU", menu);
  {
    Session session;
    session.host.Push({ExtendedKey(scan::Down), EnterKey(), EscKey()});
    const ProgramHalt end = session.Run();
    EXPECT_EQ(end.ExitCode, 0);
    EXPECT_EQ(session.host.Beeps(), 1);
    EXPECT_EQ(session.Row(2, 1), "Main menu.") << "the menu stays";
    EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm);
  }
  {
    Session session;
    session.host.Push({ExtendedKey(scan::Down), FKey(3), EscKey(), EscKey()});
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_EQ(dir.Read("MAIN.MNU"), menu) << "modified and saved with nothing changed";
  }
  EXPECT_EQ(dir.Read("SUB/X.MNU"), Chess);
  {
    Session session;
    session.host.Push({ExtendedKey(scan::Down), FKey(5), CharKey('Y'), EscKey()});
    EXPECT_EQ(session.Run().ExitCode, 0);
  }
  EXPECT_EQ(dir.Read("MAIN.MNU"), Editor) << "the entry is gone";
  EXPECT_EQ(dir.Read("SUB/X.MNU"), Chess);
  EXPECT_EQ(DirectoryNames(), (std::set<std::string>{"()TEMP.BAT", "MAIN.MNU", "SUB"}));
}

TEST_F(Shell, StartsFreshAfterARunThatHalted) {
  dir.Write("MAIN.MNU", Games);
  dir.Write("GAMES.MNU", Chess);
  {
    Session session;
    session.host.Push({EnterKey(), EscKey()});
    session.host.At(1, [&] { std::filesystem::remove(dir.File("MAIN.MNU")); });
    ASSERT_EQ(session.Run().ExitCode, 1);
  }
  dir.Write("MAIN.MNU", Chess + Games);
  Session session;
  session.host.Push(EscKey());
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(Rows(session.At(0), 1, 4), (std::vector<std::string>{"Main menu.", "Chess", "My games", ""}));
  EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm) << "at the top again, not in the submenu";
}

TEST_F(Shell, CtrlBreakEndsWithExitCode255) {
  dir.Write("MAIN.MNU", Chess);
  Session session;
  session.host.Push(BreakKey());
  const ProgramHalt end = session.Run();
  EXPECT_EQ(end.ExitCode, 255);
  EXPECT_FALSE(dir.Exists("()TEMP.BAT"));
  EXPECT_EQ(TheMenuList.Count, 0);
}

TEST_F(Shell, FullHeapEndsWithRuntimeError203) {
  dir.Write("MAIN.MNU", Chess);
  Session session;
  session.host.Push(EscKey());
  session.host.At(0, [] { throw std::bad_alloc(); });
  const ProgramHalt end = session.Run();
  EXPECT_EQ(end.ExitCode, 203);
  EXPECT_EQ(end.Report, "Runtime error 203");
  EXPECT_EQ(TheMenuList.Count, 0);
  EXPECT_FALSE(dir.Exists("()TEMP.BAT"));
}

}  // namespace
}  // namespace tolvik
