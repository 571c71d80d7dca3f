// The built `menu --locked` with a stand-in shell: the shell is told, typed
// parameters reach a real program through /bin/sh as plain words, the
// shell's Ctrl+Break starts it again, and a menu folder that its user could
// change is refused before the shell starts.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "base/launch_contract.h"
#include "real_run.h"
#include "support/fake_shell.h"
#include "support/second_user.h"

namespace tolvik {
namespace {

constexpr const char* AsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
constexpr unsigned Nobody = 65534;

// Every argument on a line of its own.
constexpr const char* ArgsProgram = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n";

class LockedRun : public RealRun {
 protected:
  LockedRun() {
    AddShell();
    folder.Write("home/MAIN.MNU", std::string(512, '\0'));
  }
};

TEST_F(LockedRun, TheShellIsToldAndOnlyTheDriverTellsIt) {
  Plan(1, 0, testing::LeavingFormScript());
  EXPECT_EQ(Run("--locked"), 0) << Err();
  fs::remove(folder.Path() + "/plan/count");
  EXPECT_EQ(Run("", "TOLVIK_LOCKED=1"), 0) << Err();
  EXPECT_EQ(folder.Read("plan/locks"), "1\nunset\n") << "a mark from outside does not lock";
}

TEST_F(LockedRun, TypedParametersArriveAsTypedOneArgumentAWord) {
  const std::string work = folder.MakeDir("work");
  folder.Write("work/args", ArgsProgram, true);
  const std::string typed = "a;b c|d e&f <in >out 2>&1 $HOME ${X} `touch BQ` $(touch DS) 'q' \"d\" *.txt ? ~ #c \\";
  const MenuEntry entry = testing::CommandEntry('C', testing::UpperDosDir(work), "ARGS", true);
  std::string script = testing::CommandFormScript(entry, "", home);
  script.replace(script.find("ARGS \r\n"), 7, "ARGS" + std::string(1, ParamMark) + typed + "\r\n");
  Plan(1, 0, script);
  Plan(2, 0, testing::LeavingFormScript());
  EXPECT_EQ(Run("--locked"), 0) << Err();
  EXPECT_EQ(
      folder.Read("work/args.txt"),
      "a;b\nc|d\ne&f\n<in\n>out\n2>&1\n$HOME\n${X}\n`touch\nBQ`\n$(touch\nDS)\n'q'\n\"d\"\n*.txt\n?\n~\n#c\n\\\n");
  for (const char* made : {"work/out", "work/BQ", "work/DS", "home/out"}) EXPECT_FALSE(folder.Exists(made)) << made;
}

// The typed words are /bin/sh's arguments, not its text: a menu command
// that leaves a quote open cannot let them close it and go on as commands,
// and a backslash at its end cannot join itself to the first of them.
TEST_F(LockedRun, TypedWordsStayWordsWhateverTheCommandLeavesOpen) {
  const std::string work = folder.MakeDir("work");
  folder.Write("work/args", ArgsProgram, true);
  const MenuEntry entry = testing::CommandEntry('C', testing::UpperDosDir(work), "ARGS", true);
  const std::string plain = testing::CommandFormScript(entry, "", home);
  const auto with = [&](const std::string& command, const std::string& typed) {
    std::string script = plain;
    return script.replace(script.find("ARGS \r\n"), 7, command + std::string(1, ParamMark) + typed + "\r\n");
  };
  Plan(1, 0, with("ARGS \"", "\";touch${IFS}DQ;#"));
  Plan(2, 0, with("ARGS '", "';touch${IFS}SQ;#"));
  Plan(3, 0, with("ARGS \\", "x y"));
  Plan(4, 0, testing::LeavingFormScript());
  EXPECT_EQ(Run("--locked"), 0) << Err();
  for (const char* made : {"work/DQ", "work/SQ"}) EXPECT_FALSE(folder.Exists(made)) << made;
  EXPECT_EQ(folder.Read("work/args.txt"), " \nx\ny\n") << "the backslash makes a word of its own";
}

TEST_F(LockedRun, CtrlBreakStartsTheShellAgain) {
  Plan(1, 255);
  Plan(2, 255);
  Plan(3, 0, testing::LeavingFormScript());
  EXPECT_EQ(Run("--locked"), 0) << Err();
  EXPECT_EQ(folder.Read("plan/count"), "3\n");
  fs::remove(folder.Path() + "/plan/count");
  EXPECT_EQ(Run(""), 255) << "unlocked, Ctrl+Break ends menu";
}

TEST_F(LockedRun, RefusesAFolderOthersMayWriteOrWithoutAMenu) {
  struct Case {
    const char* what;
    mode_t folderMode;
    bool menu;
    std::string says;
  };
  for (const Case& c : {Case{"writable folder", 0777, true, home + " can be written by its group or by others"},
                        Case{"group-writable folder", 0775, true, home + " can be written by its group or by others"},
                        Case{"no MAIN.MNU", 0755, false, "no usable MAIN.MNU in " + home}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(chmod(home.c_str(), c.folderMode), 0);
    if (!c.menu) fs::remove(home + "/MAIN.MNU");
    EXPECT_EQ(Run("--locked"), 2);
    EXPECT_EQ(Err(), "menu: --locked: " + c.says + "\n");
    EXPECT_FALSE(folder.Exists("plan/count")) << "the shell never started";
  }
}

// As a user who is not root: a menu of root's that this user may only read
// is what a locked login wants; one of the user's own is refused.
TEST_F(LockedRun, AsAnotherUserTheMenuMustBelongToSomeoneElse) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run menu as nobody";
  OpenToOthers();
  Plan(1, 0);
  EXPECT_EQ(Run("--locked", "", AsNobody), 0) << Err();
  EXPECT_EQ(folder.Read("plan/locks"), "1\n");

  fs::remove(folder.Path() + "/plan/count");
  for (const std::string& owned : {home, home + "/MAIN.MNU"}) {
    SCOPED_TRACE(owned);
    ASSERT_EQ(chown(owned.c_str(), Nobody, Nobody), 0);
    EXPECT_EQ(Run("--locked", "", AsNobody), 2);
    EXPECT_EQ(Err(), "menu: --locked: " + owned +
                         " belongs to the user menu runs as; it must belong to root or an administrator\n");
    EXPECT_FALSE(folder.Exists("plan/count"));
    ASSERT_EQ(chown(owned.c_str(), 0, 0), 0);
  }
}

// Two Ctrl+C a few milliseconds apart can end a shell just started, before
// it ignores them: that is no way out either. A shell that keeps ending so
// ends the login after 10 starts in 10 seconds.
TEST_F(LockedRun, AShellEndedByCtrlCOrCtrlBackslashStartsAgain) {
  for (const char* signal : {"INT", "QUIT"}) {
    SCOPED_TRACE(signal);
    fs::remove_all(folder.Path() + "/plan");
    folder.MakeDir("plan");
    Plan(1, 0, "", std::string("kill -") + signal + " $$");
    Plan(2, 0, testing::LeavingFormScript());
    EXPECT_EQ(Run("--locked"), 0) << Err();
    EXPECT_EQ(folder.Read("plan/count"), "2\n");
  }
  fs::remove_all(folder.Path() + "/plan");
  folder.MakeDir("plan");
  for (int run = 1; run <= 12; ++run) Plan(run, 0, "", "kill -INT $$");
  EXPECT_EQ(Run("--locked"), 1);
  EXPECT_EQ(folder.Read("plan/count"), "10\n");
  const std::string err = Err();
  const std::string last = "menu: the shell ended 10 times in 10 seconds; the login ends\n";
  ASSERT_GE(err.size(), last.size());
  EXPECT_EQ(err.substr(err.size() - last.size()), last) << err;
}

// The command's folder is searched first: a program that another user put
// there under the command's name is not run by a locked menu, which says so
// and brings the menu back; root's program in a sticky folder runs.
TEST_F(LockedRun, AProgramPlantedInAFolderOthersMayWriteIsNotRun) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to plant a program as another user";
  OpenToOthers();
  const std::string drop = folder.MakeDir("drop");
  const std::string planted = "#!/bin/sh\ntouch " + testing::Quoted(folder.Path() + "/drop/RAN") + "\n";
  struct Case {
    const char* what;
    mode_t mode;
    bool byAttacker;
    bool runs;
  };
  for (const Case& c : {Case{"writable folder, another user's program", 0777, true, false},
                        Case{"writable folder, root's program", 0777, false, false},
                        Case{"sticky folder, another user's program", 01777, true, false},
                        Case{"sticky folder, root's program", 01777, false, true}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(chmod(drop.c_str(), c.mode), 0);
    fs::remove(drop + "/LS");
    fs::remove(drop + "/RAN");
    fs::remove(folder.Path() + "/plan/count");
    if (c.byAttacker) {
      ASSERT_EQ(testing::RunAs(testing::Attacker, "printf " + testing::Quoted(planted) + " > " +
                                                      testing::Quoted(drop + "/LS") + " && chmod 755 " +
                                                      testing::Quoted(drop + "/LS")),
                0);
    } else {
      folder.Write("drop/LS", planted, true);
      ASSERT_EQ(chmod((drop + "/LS").c_str(), 0755), 0);
    }
    const MenuEntry entry = testing::CommandEntry('C', testing::UpperDosDir(drop), "LS", false);
    Plan(1, 0, testing::CommandFormScript(entry, "", home));
    Plan(2, 0, testing::LeavingFormScript());
    EXPECT_EQ(Run("--locked", "", AsNobody), 0) << Err();
    EXPECT_EQ(folder.Read("plan/count"), "2\n") << "the menu came back";
    EXPECT_EQ(folder.Exists("drop/RAN"), c.runs);
    EXPECT_EQ(Err(), c.runs ? "" : "menu: " + drop + "/LS is not run: others may write its folder\n");
  }
}

}  // namespace
}  // namespace tolvik
