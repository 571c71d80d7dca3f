// Whole runs of a locked shell (`menu --locked`): the menus can be used
// but not changed, and nothing starts the new-entry dialog.

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "menus/launch_script.h"
#include "menus/menu_state.h"
#include "shell/run_shell.h"
#include "shell_fixture.h"
#include "shell_session.h"

namespace tolvik {
namespace {

using namespace testing;

class LockedShell : public Shell {
 protected:
  LockedShell() {
    std::string name = (std::filesystem::temp_directory_path() / "tolvik-loop-XXXXXX").string();
    if (mkdtemp(name.data()) != nullptr) loop = name;
  }
  ~LockedShell() override { std::filesystem::remove_all(loop); }

  // A locked session as the driver starts it, with the loop's folder for the
  // script.
  void Lock(Session& session) const {
    session.shell.Menus.Locked = true;
    session.shell.Menus.ScriptFolder = loop;
  }
  std::string Script() const {
    std::ifstream in(loop + "/()TEMP.BAT", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::string loop;  // outside the menu folder, as the driver's is
};

// A locked script names its entry first, for the driver's audit log.
std::string Remark(const std::string& description) { return "REM " + description + "\r\n"; }

// F2 to F5 in a locked menu are keys without a dialog, as F6 is: each beeps,
// the menu comes back the same, and no file changes.
TEST_F(LockedShell, EditorKeysBeepAsF6DoesAndChangeNoFile) {
  const std::string full = [] {
    std::string menu;
    for (int i = 0; i < MaxEntries; ++i) menu += Chess;
    return menu;
  }();
  for (const std::string& menu : {Chess + Editor + Games, full}) {
    SCOPED_TRACE(menu.size() / 512);
    dir.Write("MAIN.MNU", menu);
    std::filesystem::remove(loop + "/()TEMP.BAT");
    Session session;
    Lock(session);
    for (int f = 2; f <= 6; ++f) session.host.Push({ExtendedKey(scan::Down), FKey(f)});
    session.host.Push(EscKey());
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_EQ(session.host.Beeps(), 5) << "the 24-entry message screen is not shown either";
    ASSERT_EQ(session.host.Snapshots().size(), 11u);
    for (std::size_t wait = 2; wait <= 10; wait += 2) {
      EXPECT_EQ(Rows(session.At(wait), 1, 25), Rows(session.At(0), 1, 25)) << wait;
      EXPECT_EQ(session.At(wait).At(1, 2).Attr, Highlight) << wait;
    }
    EXPECT_EQ(dir.Read("MAIN.MNU"), menu);
    EXPECT_EQ(DirectoryNames(), (std::set<std::string>{"MAIN.MNU"})) << "the script is never in the menu folder";
    EXPECT_EQ(Script(), LeavingForm);
  }
}

TEST_F(LockedShell, HelpPageListsTheKeysOfTheMenu) {
  dir.Write("MAIN.MNU", Chess);
  Session session;
  Lock(session);
  session.host.Push({FKey(1), FKey(2), EscKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  const TextScreen& help = session.At(1);
  EXPECT_EQ(Rows(help, 1, 15), (std::vector<std::string>{
                                   "Tolvik 3.10 - List of available commands.",
                                   "",
                                   "Function key F1.",
                                   "Display this help page.",
                                   "",
                                   "Up, Down, Home, End - Move the highlight through the menu.",
                                   "",
                                   "Digits - Move to the next entry whose description begins with them.",
                                   "",
                                   "Enter - Run the highlighted entry, or open its submenu.",
                                   "",
                                   "ESC - Return to the menu above; in the main menu, leave the menu.",
                                   "",
                                   "Press any key to return to the menu.",
                                   "",
                               }));
  EXPECT_EQ(help.CursorRow, 14) << "no line end after the last row";
  EXPECT_EQ(help.CursorCol, 37);
  EXPECT_EQ(session.Row(2, 1), "Main menu.") << "any key returns, F2 too, on its first code";
  EXPECT_EQ(session.host.Beeps(), 0);
}

// A file that DOS calls read-only (no write bit at all, which stops root
// too) is a usable menu when locked, and still none unlocked.
TEST_F(LockedShell, ReadOnlyMenuFilesLoad) {
  dir.Write("MAIN.MNU", Chess + Games);
  dir.Write("GAMES.MNU", Editor);
  for (const char* name : {"MAIN.MNU", "GAMES.MNU"}) ASSERT_EQ(chmod(dir.File(name).c_str(), 0444), 0);
  {
    Session session;
    Lock(session);
    session.host.Push({ExtendedKey(scan::Down), EnterKey(), EscKey(), EscKey()});
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_EQ(Rows(session.At(0), 1, 3), (std::vector<std::string>{"Main menu.", "Chess", "My games"}));
    EXPECT_EQ(Rows(session.At(2), 1, 2), (std::vector<std::string>{"My games.", "Editor"}));
    EXPECT_EQ(Script(), LeavingForm);
  }
  Session unlocked;
  unlocked.host.Push(EscKey());
  EXPECT_EQ(unlocked.Run().ExitCode, 0);
  EXPECT_EQ(unlocked.Row(0, 1), "Welcome to Tolvik 3.10!");
}

// No missing-menu screen and no dialog: a beep, and the menu it was chosen in.
TEST_F(LockedShell, SubmenuWithoutAMenuFileBeepsAndStays) {
  for (bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile);
    dir.Write("MAIN.MNU", Chess + Games);
    std::filesystem::remove(dir.File("GAMES.MNU"));
    if (emptyFile) dir.Write("GAMES.MNU", "");
    Session session;
    Lock(session);
    session.host.Push({ExtendedKey(scan::End), EnterKey(), EnterKey()});
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_EQ(session.host.Beeps(), 1);
    EXPECT_EQ(Rows(session.At(2), 1, 3), (std::vector<std::string>{"Main menu.", "Chess", "My games"}));
    EXPECT_EQ(session.At(2).At(1, 2).Attr, Highlight) << "the pass starts on the first entry";
    EXPECT_EQ(Script(), Remark("Chess") + CommandForm('D', "\\GAMES\\CHESS", "CHESS.EXE", Home()));
    EXPECT_EQ(dir.Exists("GAMES.MNU"), emptyFile);
    EXPECT_EQ(dir.Read("MAIN.MNU"), Chess + Games);
  }
}

// The typed line goes into the script as it is; only the byte between it and
// the command tells the locked driver where the plain words begin.
TEST_F(LockedShell, TypedParametersFollowTheMark) {
  dir.Write("MAIN.MNU", Editor + Chess);
  for (const char* typed : {"a;b | c `id` $(id) 'q' *", ""}) {
    SCOPED_TRACE(typed);
    Session session;
    Lock(session);
    session.host.Push(EnterKey());
    TypeLine(session.host, typed);
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_EQ(Script(), Remark("Editor") + CommandForm('C', "\\UTIL", "ED.EXE\x1F" + std::string(typed), Home()));
  }
  Session noParameters;
  Lock(noParameters);
  noParameters.host.Push({ExtendedKey(scan::Down), EnterKey()});
  EXPECT_EQ(noParameters.Run().ExitCode, 0);
  EXPECT_EQ(Script(), Remark("Chess") + CommandForm('D', "\\GAMES\\CHESS", "CHESS.EXE", Home()));
}

// A description from a menu file may hold any byte: the remark ends where a
// line end or an end-of-file byte would have ended the script's line.
TEST_F(LockedShell, TheRemarkStopsAtALineBreaker) {
  for (const std::string& tail :
       {std::string("\r\nDEL *.*"), std::string("\nMENU"), std::string("\x1A rest"), std::string("\0hidden", 7)}) {
    SCOPED_TRACE(tail);
    dir.Write("MAIN.MNU", RecordBytes(CommandRecord("Chess" + tail, 'D', "\\GAMES\\CHESS", "CHESS.EXE")));
    Session session;
    Lock(session);
    session.host.Push(EnterKey());
    EXPECT_EQ(session.Run().ExitCode, 0);
    EXPECT_EQ(Script(), Remark("Chess") + CommandForm('D', "\\GAMES\\CHESS", "CHESS.EXE", Home()));
  }
}

// Where the driver's check came too late: the welcome screen stands, and
// only ESC is taken.
TEST_F(LockedShell, WelcomeScreenTakesOnlyEsc) {
  Session session;
  Lock(session);
  session.host.Push({FKey(2), CharKey('x'), EnterKey(), EscKey()});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(session.host.Beeps(), 3);
  for (std::size_t wait = 0; wait < 4; ++wait) EXPECT_EQ(session.Row(wait, 1), "Welcome to Tolvik 3.10!") << wait;
  EXPECT_TRUE(DirectoryNames().empty()) << "no menu file, no script";
}

// Without the loop's folder a locked shell writes no script at all, least
// of all into the menu folder (the program refuses to start so).
TEST_F(LockedShell, WithoutTheLoopsFolderNoScriptIsWritten) {
  dir.Write("MAIN.MNU", Chess);
  Session session;
  session.shell.Menus.Locked = true;
  session.host.Push(EnterKey());
  EXPECT_NE(session.Run().ExitCode, 0);
  EXPECT_EQ(DirectoryNames(), (std::set<std::string>{"MAIN.MNU"}));
}

}  // namespace
}  // namespace tolvik
