#include "driver/outside_loop.h"

#include <gtest/gtest.h>

#include "support/fake_host.h"

namespace tolvik {
namespace {

using testing::FakeHost;

constexpr const char* Home = "/home/ann/menus";
constexpr const char* HomeScript = "/home/ann/menus/()TEMP.BAT";
constexpr const char* CommandForm = "ECHO=OFF\r\nC:\r\nCD \\\r\nDATE\r\nC:\r\nCD C:\\home\\ann\\menus\r\nMENU\r\n";
constexpr const char* LeavingForm = "CLS\r\nCD \\\r\n";

class OutsideLoopTest : public ::testing::Test {
 protected:
  OutsideLoopTest() {
    host.AddDirectory(Home);
    host.AddProgram("/usr/bin/date");
    host.AddProgram("/srv/games/Chess/chess");
    session.drives.SetDir('C', {"home", "ann", "menus"});
    session.drives.Map('D', "/srv/games");
    EXPECT_EQ(host.HoldStartFolder(Home), "");
  }

  // Each start of the shell writes the next of `scripts` into the loop's
  // script folder and ends with 0.
  void PlayScripts(std::vector<std::string> scripts) {
    host.shell = [this, scripts, n = std::size_t{0}](const std::string&) mutable {
      EXPECT_FALSE(host.texts.count(host.ScriptPath())) << "an old script is left at start " << n + 1;
      if (n < scripts.size()) host.texts[host.ScriptPath()] = scripts[n++];
      return 0;
    };
  }

  FakeHost host;
  DosSession session;
};

TEST_F(OutsideLoopTest, RunsTheShellAgainUntilTheLeavingForm) {
  host.texts[HomeScript] = "DATE\r\n";  // from an earlier run
  PlayScripts({CommandForm, CommandForm, LeavingForm});
  EXPECT_EQ(RunOutsideLoop(session, host), 0);
  EXPECT_EQ(host.shellStarts, (std::vector<std::string>{Home, Home, Home}));
  EXPECT_EQ(host.commands.size(), 2u);
  EXPECT_EQ(host.clears, 1);
  EXPECT_EQ(host.texts[HomeScript], "DATE\r\n") << "the menu folder is not the script's";
  EXPECT_EQ(host.scriptFolder.rfind("/run/user/1000/", 0), 0u) << "a private folder, not the menu folder";
  EXPECT_TRUE(host.privateFolders.empty()) << "removed when the loop ends";
}

TEST_F(OutsideLoopTest, NoNewScriptEndsWithZero) {
  host.texts[HomeScript] = CommandForm;  // stale: must not be replayed
  PlayScripts({});
  EXPECT_EQ(RunOutsideLoop(session, host), 0);
  EXPECT_EQ(host.shellStarts.size(), 1u);
  EXPECT_TRUE(host.commands.empty());
}

TEST_F(OutsideLoopTest, ANonZeroExitCodeIsPassedOnAndNoScriptRuns) {
  for (int code : {1, 3, 255}) {
    SCOPED_TRACE(code);
    host.commands.clear();
    host.shell = [this, code](const std::string&) {
      host.texts[host.ScriptPath()] = CommandForm;
      return code;
    };
    EXPECT_EQ(RunOutsideLoop(session, host), code);
    EXPECT_TRUE(host.commands.empty());
  }
}

// Locked, the shell's Ctrl+Break is no way out: the shell starts again,
// without the script the broken run left. Every other code still ends.
TEST_F(OutsideLoopTest, LockedCtrlBreakStartsTheShellAgain) {
  session.locked = true;
  host.shell = [this, starts = 0](const std::string&) mutable {
    EXPECT_FALSE(host.texts.count(host.ScriptPath())) << "an old script is left at start " << starts + 1;
    ++starts;
    host.texts[host.ScriptPath()] = starts == 3 ? LeavingForm : CommandForm;
    return starts < 3 ? 255 : 0;
  };
  EXPECT_EQ(RunOutsideLoop(session, host), 0);
  EXPECT_EQ(host.shellStarts.size(), 3u);
  EXPECT_TRUE(host.commands.empty()) << "a broken run's script is never carried out";
  for (int code : {1, 2, 254}) {
    host.shell = [code](const std::string&) { return code; };
    EXPECT_EQ(RunOutsideLoop(session, host), code);
  }
}

// Where the script's last CD led is no way back: a MAIN.MNU planted in a
// command's folder is never loaded. The shell starts in the start folder
// the host holds, and when that is gone the loop ends.
TEST_F(OutsideLoopTest, TheShellStartsOnlyInTheHeldStartFolder) {
  PlayScripts({"ECHO=OFF\r\nD:\r\nCD \\CHESS\r\nMENU\r\n", CommandForm, LeavingForm});
  EXPECT_EQ(RunOutsideLoop(session, host), 0);
  EXPECT_EQ(host.shellStarts, (std::vector<std::string>{Home, Home, Home}));

  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked);
    session.locked = locked;
    host.shellStarts.clear();
    host.commands.clear();
    host.startFolderGone = false;
    host.errors.clear();
    // The folder is removed while the chosen command runs.
    host.shell = [this](const std::string&) {
      host.texts[host.ScriptPath()] = CommandForm;
      host.startFolderGone = true;
      return 0;
    };
    EXPECT_EQ(RunOutsideLoop(session, host), 1);
    EXPECT_EQ(host.shellStarts.size(), 1u);
    EXPECT_EQ(host.commands.size(), 1u) << "the command ran; then there was no way back";
    EXPECT_EQ(host.errors, "menu: the start folder /home/ann/menus is gone\n");
  }
}

// Locked, a shell ended by Ctrl+C or Ctrl+\ before it could ignore them
// starts again as after Ctrl+Break; one that keeps ending at once ends the
// login after 10 starts in 10 seconds, and not before.
TEST_F(OutsideLoopTest, LockedSignalsStartTheShellAgainWithALimit) {
  session.locked = true;
  struct Case {
    std::vector<int> codes;  // of the starts, then the leaving form
    double secondsApart;
    int ends;
    std::size_t starts;
  };
  for (const Case& c : {Case{{128 + 2, 128 + 3, 255}, 0.001, 0, 4}, Case{std::vector<int>(20, 130), 0.5, 1, 10},
                        Case{std::vector<int>(20, 255), 0.01, 1, 10}, Case{std::vector<int>(20, 131), 1.2, 0, 21}}) {
    SCOPED_TRACE(c.codes.front());
    SCOPED_TRACE(c.secondsApart);
    host.shellStarts.clear();
    host.errors.clear();
    host.shell = [this, c, n = std::size_t{0}](const std::string&) mutable {
      host.now += c.secondsApart;
      if (n < c.codes.size()) return c.codes[n++];
      host.texts[host.ScriptPath()] = LeavingForm;
      return 0;
    };
    EXPECT_EQ(RunOutsideLoop(session, host), c.ends);
    EXPECT_EQ(host.shellStarts.size(), c.starts);
    EXPECT_EQ(host.errors, c.ends == 0 ? "" : "menu: the shell ended 10 times in 10 seconds; the login ends\n");
  }
  session.locked = false;
  host.shell = [](const std::string&) { return 130; };
  EXPECT_EQ(RunOutsideLoop(session, host), 130) << "unlocked, a signal ends menu";
}

// DOS names ignore case: an old "()temp.bat" is the launch script too, and
// the shell writes its new script into whatever spelling it finds.
TEST_F(OutsideLoopTest, AnOldScriptSpelledInAnotherCaseIsRemovedBeforeTheShell) {
  host.shell = [this, starts = 0](const std::string&) mutable {
    EXPECT_FALSE(host.FindEntry(host.scriptFolder, "()TEMP.BAT")) << "an old script is left at start " << starts + 1;
    // Another spelling beside the script, as a DOS program could leave it.
    host.texts[host.scriptFolder + "/()temp.bat"] = "DATE\r\n";
    host.texts[host.ScriptPath()] = ++starts == 1 ? CommandForm : LeavingForm;
    return 0;
  };
  EXPECT_EQ(RunOutsideLoop(session, host), 0);
  EXPECT_EQ(host.shellStarts.size(), 2u) << "the chosen command's script was carried out";
  EXPECT_EQ(host.commands.size(), 1u);
}

TEST_F(OutsideLoopTest, AnOldScriptThatCannotBeRemovedStopsBeforeTheShell) {
  const std::string script = "/run/user/1000/menu-1/()TEMP.BAT";
  host.shell = [this, script](const std::string&) {
    host.texts[script] = CommandForm;
    host.unremovable.insert(script);
    return 0;
  };
  EXPECT_EQ(RunOutsideLoop(session, host), 1);
  EXPECT_EQ(host.shellStarts.size(), 1u) << "the second start finds the script it cannot remove";
  EXPECT_EQ(host.errors, "menu: cannot remove the old " + script + ": Permission denied\n");
}

TEST_F(OutsideLoopTest, AScriptFolderThatCannotBeMadeStopsBeforeTheShell) {
  host.privateFolderFails = true;
  EXPECT_EQ(RunOutsideLoop(session, host), 1);
  EXPECT_TRUE(host.shellStarts.empty());
  EXPECT_EQ(host.errors, "menu: cannot make a folder for the launch script: No space left on device\n");
}

TEST_F(OutsideLoopTest, AScriptThatCannotBeReadEndsWithOne) {
  PlayScripts({CommandForm});
  host.unreadable.insert("/run/user/1000/menu-1/()TEMP.BAT");
  EXPECT_EQ(RunOutsideLoop(session, host), 1);
  EXPECT_TRUE(host.commands.empty());
  EXPECT_NE(host.errors.find("cannot read"), std::string::npos);
}

TEST_F(OutsideLoopTest, AShellInTheRootDirectoryFindsItsScript) {
  session.drives.SetDir('C', {});
  PlayScripts({LeavingForm});
  EXPECT_EQ(RunOutsideLoop(session, host), 0);
  EXPECT_EQ(host.clears, 1);
}

}  // namespace
}  // namespace tolvik
