// The built `menu` program itself, started as a user starts it. The shell
// beside it is a stand-in script that plays back planned runs.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/version.h"
#include "real_run.h"
#include "support/fake_shell.h"
#include "support/scratch_dir.h"
#include "support/test_names.h"

namespace tolvik {
namespace {

// A shell killed by a signal cannot put back the terminal modes it set; the
// driver does: keypad, cursor and attributes, as terminfo has them.
TEST_F(RealRun, AShellKilledByASignalLeavesTheTerminalReset) {
  // Resetting needs a terminal, and Run gives menu none. The script tool runs the command on a
  // pseudo-terminal and copies the output, so the test is skipped where it is absent.
  if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "script (util-linux) is not installed";
  // Turns on application cursor keys and keypad mode, hides the cursor, then kills itself with
  // signal 9, which cannot be caught, so it has no chance to clean up.
  folder.Write("bin/tolvik", "#!/bin/sh\nprintf '\\033[?1h\\033=\\033[?25l'\nkill -9 $$\n", true);
  // TERM is fixed so that terminfo gives the xterm sequences looked for below. The e in -qec makes
  // script end with the exit code of menu; without it the 128 + 9 would be lost.
  const std::string command = "cd '" + home + "' && TERM=xterm timeout 30 script -qec '" + menu +
                              "' /dev/null </dev/null >'" + folder.Path() + "/out' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + 9);
  const std::string out = Out();
  const std::size_t set = out.find("\033[?1h\033=");
  ASSERT_NE(set, std::string::npos) << ::testing::PrintToString(out);
  // The search begins where the modes were set, so a reset sequence printed before that point does
  // not count.
  for (const char* reset : {"\033[?1l\033>", "\033[?25h", "\033[m"})
    EXPECT_NE(out.find(reset, set), std::string::npos) << ::testing::PrintToString(reset);
}

TEST_F(RealRun, AChosenCommandRunsAndTheShellComesBackUntilTheUserLeaves) {
  AddShell();
  const std::string work = folder.MakeDir("work/data");
  folder.Write("work/data/trace", TraceProgram, true);
  const MenuEntry entry = testing::CommandEntry('C', testing::UpperDosDir(work), "TRACE", true);
  // The script returns to home after the command, which is why both lines of plan/starts name home
  // although the command ran in work/data.
  Plan(1, 0, testing::CommandFormScript(entry, "hello World", home));
  Plan(2, 0, testing::LeavingFormScript());

  EXPECT_EQ(Run(""), 0) << Err();
  // The trace program writes its working folder and its arguments. The folder went through an
  // upper-case DOS name and came back in its real spelling, and the parameters kept their case.
  EXPECT_EQ(folder.Read("work/data/trace.txt"), work + "|hello World\n");
  EXPECT_EQ(folder.Read("plan/starts"), home + "\n" + home + "\n");
  EXPECT_EQ(Out(), "") << "no terminal, so no clear sequence; echo off";
  EXPECT_EQ(Err(), "");
}

TEST_F(RealRun, ARunWithoutAScriptNeverReplaysAnOldOne) {
  AddShell();
  folder.Write("home/()TEMP.BAT", "ECHO=OFF\r\nTOUCH STALE\r\nMENU\r\n");
  Plan(1, 0);
  EXPECT_EQ(Run(""), 0) << Err();
  EXPECT_FALSE(folder.Exists("home/STALE")) << "the old script ran";
  EXPECT_TRUE(folder.Exists("home/()TEMP.BAT")) << "the menu folder is not the loop's: nothing there is touched";
}

TEST_F(RealRun, TheShellsErrorCodeEndsMenu) {
  // 1 is the error stop, 255 Ctrl+Break, 143 the exit after SIGTERM: codes
  // the shell chose, none of them a signal that killed it.
  for (int code : {1, 255, 143}) {
    fs::remove(folder.Path() + "/plan/count");
    Plan(1, code, testing::LeavingFormScript());
    AddShell();
    EXPECT_EQ(Run(""), code);
    // One start only: the leaving script in the plan must not hide the code, and the shell must
    // not be started again.
    EXPECT_EQ(folder.Read("plan/count"), "1\n") << code;
    EXPECT_EQ(Err(), "") << code;
  }
}

TEST_F(RealRun, DriveOptionMapsAFolder) {
  AddShell();
  const std::string games = folder.MakeDir("games/chess");
  folder.Write("games/chess/trace", TraceProgram, true);
  Plan(1, 0, testing::CommandFormScript(testing::CommandEntry('D', "\\CHESS", "TRACE", false), "", home));
  Plan(2, 0, testing::LeavingFormScript());
  // Run changes to home first, so ../games is the games folder beside home.
  EXPECT_EQ(Run("--drive D=../games"), 0) << Err();
  EXPECT_EQ(folder.Read("games/chess/trace.txt"), games + "|\n");
}

TEST_F(RealRun, DirectoryOptionStartsThereAndRelativeDrivesFollowIt) {
  AddShell();
  const std::string menus = folder.MakeDir("home/menus/work");
  folder.MakeDir("home/menus/games");
  Plan(1, 0, testing::LeavingFormScript());
  // Each folder is taken from the one before: menus, then work inside it. From there ../games is
  // home/menus/games. Taken from home it would be a folder that was never made, and menu would
  // stop with a usage error.
  EXPECT_EQ(Run("-C menus --directory=work --drive D=../games"), 0) << Err();
  EXPECT_EQ(folder.Read("plan/starts"), menus + "\n");
  EXPECT_EQ(folder.Read("plan/marks"), "1\n") << "the shell learns that menu runs it";
  const std::string scripts = folder.Read("plan/folders");
  ASSERT_FALSE(scripts.empty());
  EXPECT_EQ(scripts.front(), '/') << "the shell learns where its script goes: " << scripts;
  // The last character is the newline that echo wrote, so it is cut off before the path is looked
  // up. The check for an empty string above keeps front and the length minus one valid.
  EXPECT_FALSE(fs::exists(scripts.substr(0, scripts.size() - 1))) << "removed when the loop ends";
}

TEST_F(RealRun, TheMarkReachesTheShellAlone) {
  AddShell();
  const std::string work = folder.MakeDir("work");
  folder.Write("work/mark", "#!/bin/sh\necho \"${TOLVIK_MENU-unset}\" > mark.txt\n", true);
  Plan(1, 0,
       testing::CommandFormScript(testing::CommandEntry('C', testing::UpperDosDir(work), "MARK", false), "", home));
  Plan(2, 0, testing::LeavingFormScript());
  // The caller's own value is 7. The shell must see 1 at both starts, and the command must see 7
  // again, so the mark cannot simply be left set in the environment of menu.
  EXPECT_EQ(Run("", "TOLVIK_MENU=7"), 0) << Err();
  EXPECT_EQ(folder.Read("plan/marks"), "1\n1\n");
  EXPECT_EQ(folder.Read("work/mark.txt"), "7\n") << "a command sees the environment menu was given";
}

// One command line that is answered without a shell. The args are pasted into a shell command, so
// quotes in them group words: 'sh -i' arrives as one argument.
struct UsageCase {
  const char* args;
  int code;
  const char* out;  // expected at the start of standard output
  const char* err;  // expected at the start of the error output
  friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << "menu " << c.args; }
};

class RealRunUsage : public RealRun, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(RealRunUsage, AnswersWithoutStartingTheShell) {
  AddShell();
  EXPECT_EQ(Run(GetParam().args), GetParam().code);
  // With position 0, rfind can match only at the very start, so this is a prefix test; an empty
  // expectation matches any output.
  EXPECT_EQ(Out().rfind(GetParam().out, 0), 0u) << Out();
  EXPECT_EQ(Err().rfind(GetParam().err, 0), 0u) << Err();
  EXPECT_FALSE(folder.Exists("plan/count"));
}

// Two codes are kept apart: 2 for a command line that cannot be used, 1 for a refused command.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealRunUsage,
    ::testing::Values(UsageCase{"--help", 0, "Usage: menu [OPTION]...\n", ""},
                      UsageCase{"--version", 0, "menu (Tolvik) " TOLVIK_VERSION "\n", ""},
                      UsageCase{"--bogus", 2, "",
                                "menu: unknown option '--bogus'\nTry 'menu --help' for more information.\n"},
                      UsageCase{"--drive D=nowhere", 2, "", "menu: --drive D=nowhere: no such folder\n"},
                      UsageCase{"-pV", 0, "menu (Tolvik) " TOLVIK_VERSION "\n", ""},
                      UsageCase{"-C nowhere", 2, "", "menu: cannot change to 'nowhere': No such file or directory\n"},
                      // How sshd and su hand a login shell a command.
                      UsageCase{"-c date", 1, "", "menu: runs no commands from the command line\n"},
                      UsageCase{"--locked -C / -c 'sh -i'", 1, "", "menu: runs no commands from the command line\n"},
                      UsageCase{"-c", 1, "", "menu: runs no commands from the command line\n"}),
    [](const auto& case_info) { return testing::CaseName(case_info.index, case_info.param.args); });

TEST_F(RealRun, AMissingShellIsAClearError) {
  EXPECT_EQ(Run("", "PATH=/nonexistent"), 127);
  EXPECT_EQ(Err(), "menu: cannot find the shell 'tolvik' beside this program or on PATH\n");
}

}  // namespace
}  // namespace tolvik
