/*
 * Runs RunMenuLoop against a fake host in which a callback plays the shell: it puts a launch
 * script into host.texts and returns an exit code. The loop then acts on both, and the tests read
 * what happened from the host's records of shell starts, commands, screen clears and error text.
 * The session says where the first shell starts. Several callbacks also check that no earlier
 * script is left when they are called, so the loop has to remove it before it starts the shell.
 */
#include "driver/menu_loop.h"

#include <gtest/gtest.h>

#include "support/fake_host.h"

namespace tolvik {
namespace {

using testing::FakeHost;

constexpr const char* Home = "/home/ann/menus";
constexpr const char* HomeScript = "/home/ann/menus/()TEMP.BAT";
// Launches one program, DATE, then goes back to the start folder and asks for the shell again with
// MENU. LeavingForm has no MENU, and that is what ends the loop.
constexpr const char* CommandForm = "ECHO=OFF\r\nC:\r\nCD \\\r\nDATE\r\nC:\r\nCD C:\\home\\ann\\menus\r\nMENU\r\n";
constexpr const char* LeavingForm = "CLS\r\nCD \\\r\n";

class MenuLoopTest : public ::testing::Test {
 protected:
  MenuLoopTest() {
    host.AddDirectory(Home);
    host.AddProgram("/usr/bin/date");
    host.AddProgram("/srv/games/Chess/chess");
    session.drives.SetDir('C', {"home", "ann", "menus"});
    session.drives.Map('D', "/srv/games");
  }

  // The root is its own slash, so it is left out: "/" gives "/()TEMP.BAT". With "//()TEMP.BAT" the
  // text would stand under another key in host.texts.
  static std::string ScriptIn(const std::string& dir) { return (dir == "/" ? "" : dir) + "/()TEMP.BAT"; }

  // Each start of the shell writes the next of `scripts` where it runs and ends with 0.
  void PlayScripts(std::vector<std::string> scripts) {
    // The count n lives in the closure and goes on from start to start, which is why the lambda is
    // mutable. A start beyond the list writes nothing and still returns 0.
    host.shell = [this, scripts, n = std::size_t{0}](const std::string& dir) mutable {
      EXPECT_FALSE(host.texts.count(ScriptIn(dir))) << "an old script is left at start " << n + 1;
      if (n < scripts.size()) host.texts[ScriptIn(dir)] = scripts[n++];
      return 0;
    };
  }

  FakeHost host;
  DosSession session;
};

TEST_F(MenuLoopTest, RunsTheShellAgainUntilTheLeavingForm) {
  host.texts[HomeScript] = "DATE\r\n";  // from an earlier run
  PlayScripts({CommandForm, CommandForm, LeavingForm});
  EXPECT_EQ(RunMenuLoop(session, host), 0);
  EXPECT_EQ(host.shellStarts, (std::vector<std::string>{Home, Home, Home}));
  EXPECT_EQ(host.commands.size(), 2u);
  EXPECT_EQ(host.clears, 1);
}

TEST_F(MenuLoopTest, NoNewScriptEndsWithZero) {
  host.texts[HomeScript] = CommandForm;  // stale: must not be replayed
  PlayScripts({});
  EXPECT_EQ(RunMenuLoop(session, host), 0);
  EXPECT_EQ(host.shellStarts.size(), 1u);
  EXPECT_TRUE(host.commands.empty());
}

TEST_F(MenuLoopTest, ANonZeroExitCodeIsPassedOnAndNoScriptRuns) {
  for (int code : {1, 3, 255}) {
    SCOPED_TRACE(code);
    host.commands.clear();
    host.shell = [this, code](const std::string& dir) {
      // A runnable script is present at each end, so an empty command list shows that the exit
      // code decides before the script does.
      host.texts[ScriptIn(dir)] = CommandForm;
      return code;
    };
    EXPECT_EQ(RunMenuLoop(session, host), code);
    EXPECT_TRUE(host.commands.empty());
  }
}

// Locked, the shell's Ctrl+Break is no way out: the shell starts again,
// without the script the broken run left. Every other code still ends.
TEST_F(MenuLoopTest, LockedCtrlBreakStartsTheShellAgain) {
  session.locked = true;
  host.shell = [this, starts = 0](const std::string& dir) mutable {
    EXPECT_FALSE(host.texts.count(ScriptIn(dir))) << "an old script is left at start " << starts + 1;
    ++starts;
    host.texts[ScriptIn(dir)] = starts == 3 ? LeavingForm : CommandForm;
    // Starts 1 and 2 break off with 255 and leave a command script; start 3 writes the leaving
    // form and returns 0.
    return starts < 3 ? 255 : 0;
  };
  EXPECT_EQ(RunMenuLoop(session, host), 0);
  EXPECT_EQ(host.shellStarts.size(), 3u);
  EXPECT_TRUE(host.commands.empty()) << "a broken run's script is never carried out";
  for (int code : {1, 2, 254}) {
    host.shell = [code](const std::string&) { return code; };
    EXPECT_EQ(RunMenuLoop(session, host), code);
  }
}

TEST_F(MenuLoopTest, MenuStartsTheShellWhereTheScriptStands) {
  PlayScripts({"ECHO=OFF\r\nD:\r\nCD \\CHESS\r\nMENU\r\n", LeavingForm});
  EXPECT_EQ(RunMenuLoop(session, host), 0);
  // The second start is in D:\CHESS, found on the host as /srv/games/Chess, because MENU was
  // reached there and not in Home.
  EXPECT_EQ(host.shellStarts, (std::vector<std::string>{Home, "/srv/games/Chess"}));
}

// DOS names ignore case: an old "()temp.bat" is the launch script too, and
// the shell writes its new script into whatever spelling it finds.
TEST_F(MenuLoopTest, AnOldScriptSpelledInAnotherCaseIsRemovedBeforeTheShell) {
  host.AddFile("/home/ann/menus/()temp.bat", "DATE\r\n");
  host.shell = [this, starts = 0](const std::string& dir) mutable {
    const std::optional<std::string> old = host.FindEntry(dir, "()TEMP.BAT");
    EXPECT_FALSE(old) << "an old script is left at start " << starts + 1;
    host.texts[dir + "/" + old.value_or("()TEMP.BAT")] = ++starts == 1 ? CommandForm : LeavingForm;
    return 0;
  };
  EXPECT_EQ(RunMenuLoop(session, host), 0);
  EXPECT_EQ(host.shellStarts.size(), 2u) << "the chosen command's script was carried out";
  EXPECT_EQ(host.commands.size(), 1u);
}

TEST_F(MenuLoopTest, AnOldScriptThatCannotBeRemovedStopsBeforeTheShell) {
  host.texts[HomeScript] = CommandForm;
  host.unremovable.insert(HomeScript);
  EXPECT_EQ(RunMenuLoop(session, host), 1);
  EXPECT_TRUE(host.shellStarts.empty());
  EXPECT_EQ(host.errors, "menu: cannot remove the old /home/ann/menus/()TEMP.BAT: Permission denied\n");
}

TEST_F(MenuLoopTest, AScriptThatCannotBeReadEndsWithOne) {
  PlayScripts({CommandForm});
  host.unreadable.insert(HomeScript);
  EXPECT_EQ(RunMenuLoop(session, host), 1);
  EXPECT_TRUE(host.commands.empty());
  EXPECT_NE(host.errors.find("cannot read"), std::string::npos);
}

TEST_F(MenuLoopTest, AShellInTheRootDirectoryFindsItsScript) {
  session.drives.SetDir('C', {});
  PlayScripts({LeavingForm});
  EXPECT_EQ(RunMenuLoop(session, host), 0);
  // A missing script would give 0 as well, so the CLS is the proof that the script in the root was
  // found and carried out.
  EXPECT_EQ(host.clears, 1);
}

}  // namespace
}  // namespace tolvik
