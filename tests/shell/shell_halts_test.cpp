// Whole runs of the shell that end in a halt: a file gone or refused, Ctrl-Break,
// a full heap; the next run starts fresh.

#include <filesystem>
#include <new>
#include <set>

#include <gtest/gtest.h>

#include "menus/menu_state.h"
#include "shell/loop_state.h"
#include "shell_fixture.h"
#include "shell_session.h"

namespace tolvik {
namespace {

using namespace testing;

TEST_F(Shell, ParentMenuGoneWhileInASubmenu) {
  // A missing parent and an empty one must end alike.
  for (bool removed : {true, false}) {
    SCOPED_TRACE(removed);
    dir.Write("MAIN.MNU", Games);
    dir.Write("GAMES.MNU", Chess);
    Session session;
    session.host.Push({EnterKey(), EscKey()});
    // At wait 1 the Enter has already opened the submenu, so the main menu was read once without
    // trouble; it is the way back on ESC that meets the changed file.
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
    EXPECT_EQ(session.shell.Menus.Menu.List.Count, 0) << "released for the next run";
    EXPECT_TRUE(session.shell.Loop.Paths.IsEmpty());
  }
}

TEST_F(Shell, DamagedMainMenuEndsWithTheReadError) {
  // A one-entry menu file takes 512 bytes, so two entries make 1024 and the cut at 1000 leaves the
  // second 24 bytes short.
  dir.Write("MAIN.MNU", (Chess + Editor).substr(0, 1000));
  Session session;
  const ProgramHalt end = session.Run();
  EXPECT_EQ(end.ExitCode, 100);
  EXPECT_EQ(end.Report, "Runtime error 100");
  EXPECT_FALSE(dir.Exists("()TEMP.BAT"));
}

TEST_F(Shell, ReadOnlyMainMenuGivesTheWelcomeThenTheSaveFails) {
  dir.Write("MAIN.MNU", Chess);
  // Reading stays allowed, so the menu loads and the halt comes only when the new entry is saved.
  std::filesystem::permissions(dir.File("MAIN.MNU"), std::filesystem::perms::owner_read);
  Session session;
  session.host.Push(CharKey(' '));
  TypeCommandEntry(session.host, "Editor", 'c', "util", "ed", 1);
  const ProgramHalt end = session.Run();
  // With two arguments Row takes the key wait first: row 1 of the screen at wait 0, not of the
  // last screen.
  EXPECT_EQ(session.Row(0, 1), "Welcome to Tolvik 3.10!");
  EXPECT_EQ(end.ExitCode, 5);
  EXPECT_EQ(end.Report, "Runtime error 5");
  // The failed save must not have changed a byte of the old menu.
  EXPECT_EQ(dir.Read("MAIN.MNU"), Chess);
}

TEST_F(Shell, StartsFreshAfterARunThatHalted) {
  dir.Write("MAIN.MNU", Games);
  dir.Write("GAMES.MNU", Chess);
  {
    // The block destroys this session before the next is built, so whatever the second run still
    // finds must have outlived a Session.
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
  EXPECT_EQ(session.shell.Menus.Menu.List.Count, 0);
}

TEST_F(Shell, FullHeapEndsWithRuntimeError203) {
  dir.Write("MAIN.MNU", Chess);
  Session session;
  session.host.Push(EscKey());
  // The exception leaves WaitKey before the queued ESC is taken and rises through the shell like a
  // failed allocation; Run must turn it into a halt instead of letting it out.
  session.host.At(0, [] { throw std::bad_alloc(); });
  const ProgramHalt end = session.Run();
  EXPECT_EQ(end.ExitCode, 203);
  EXPECT_EQ(end.Report, "Runtime error 203");
  EXPECT_EQ(session.shell.Menus.Menu.List.Count, 0);
  EXPECT_FALSE(dir.Exists("()TEMP.BAT"));
}

}  // namespace
}  // namespace tolvik
