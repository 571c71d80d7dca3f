// Whole runs of the shell that change the menu through its dialogs: each is saved.

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "shell_session.h"

namespace tolvik {
namespace {

using namespace testing;

// Gives a menu of count distinct records, numbered from 1, so that a lost, doubled or moved entry
// shows in the bytes; 0 gives an empty file.
std::string Entries(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += RecordBytes(CommandRecord("Entry " + std::to_string(i), 'C', "\\", "X"));
  return bytes;
}

// The title takes row 1 and the entries rows 2 to 25, so 24 entries fill the screen. F2 then shows
// a message in place of the dialog, any key returns to the menu, and the file keeps its bytes.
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

// One entry below the limit the dialog still opens. The first ESC leaves it without adding an
// entry, the second leaves the menu.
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
    // Nonzero reserved bytes check that loading and saving carry them through unchanged.
    fields.Reserved = ReservedPattern();
    dir.Write("MAIN.MNU", RecordBytes(fields) + Editor);
    const auto before = std::filesystem::last_write_time(dir.File("MAIN.MNU"));
    // Sets the file an hour back. A rewrite right after the first write could otherwise get the
    // same timestamp and go unnoticed.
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
  // Moves the highlighted first entry to place 3, and the two behind it go up by one.
  TypeLine(session.host, "3");
  session.host.Push(EscKey());
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(dir.Read("MAIN.MNU"), Editor + Games + Chess);
  // Snapshot 0 shows the same title over the old order, so the search begins at snapshot 1.
  const std::size_t menu = session.WaitShowing(1, "Main menu.", 1);
  EXPECT_EQ(Rows(session.At(menu), 2, 4), (std::vector<std::string>{"Editor", "My games", "Chess"}));
}

TEST_F(Shell, DeletingTheLastEntryOfASubmenuGoesBack) {
  dir.Write("MAIN.MNU", Chess + Games);
  dir.Write("GAMES.MNU", Editor);
  Session session;
  // The submenu opens in snapshot 2, F5 asks in snapshot 3, and "y" deletes. The emptied submenu
  // reads no key but returns at once, so the one ESC is left for the main menu in snapshot 4.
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
  // No ESC is queued: an emptied main menu leaves by itself. The upper-case letter confirms as
  // well as the lower-case one.
  session.host.Push({FKey(5), CharKey('Y')});
  EXPECT_EQ(session.Run().ExitCode, 0);
  EXPECT_EQ(dir.Read("MAIN.MNU"), "");
  EXPECT_FALSE(dir.Exists("GAMES.MNU")) << "a deleted submenu takes its file along";
  EXPECT_EQ(dir.Read("()TEMP.BAT"), LeavingForm);
}

}  // namespace
}  // namespace tolvik
