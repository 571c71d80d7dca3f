// `menu --locked` with the real shell in a real pseudo-terminal: the menu
// cannot be edited, cannot be left but by ESC at the top, passes typed
// parameters as plain words, keeps going through Ctrl+Break and Ctrl+Z,
// and refuses a menu folder that others may write. As a locked user it
// runs from root's menu folder, which that user cannot write.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/menu_records.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"

#ifndef MENU_EXECUTABLE
#error "MENU_EXECUTABLE names the loop driver, with the shell beside it"
#endif
#ifndef TOLVIK_EXECUTABLE
#error "TOLVIK_EXECUTABLE names the shell"
#endif

namespace tolvik {
namespace {

using testing::HaveTmux;
using testing::ShellQuote;

// Every argument on a line of its own.
constexpr const char* ArgsProgram = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n";
// Says that it runs, then takes a while.
constexpr const char* NapProgram = "#!/bin/sh\n: > started.txt\nsleep 2\necho done > nap.txt\n";

std::string DosDir(std::string hostDir) {
  for (char& c : hostDir)
    if (c == '/') c = '\\';
  return hostDir;
}

// The pane's shell keeps jobs apart ("set -m"), as an interactive shell
// would: menu's process group is then not orphaned, so that the terminal's
// Ctrl+Z reaches it.
// `user`: the command that runs menu as another user ("setpriv ..."), and
// `menu` the copy of the driver, with the shell beside it, that it runs.
class LockedMenu : public testing::TmuxSession {
 public:
  explicit LockedMenu(const std::string& dir, const std::string& user = {}, const std::string& menu = MENU_EXECUTABLE)
      : TmuxSession("sh -c " + ShellQuote("set -m; " + user + " " + ShellQuote(menu) +
                                          " --locked; echo \"EXIT=$?\"; exec sleep 600"),
                    80, 25, dir) {}
};

// The driver and the shell copied into `bin/` of `dir`, where another user
// can run them wherever the build lies (a checkout inside a 0700 folder).
std::string ProgramsForOthers(const testing::ScratchDir& dir) {
  const std::string bin = dir.MakeDir("bin");
  for (const char* program : {MENU_EXECUTABLE, TOLVIK_EXECUTABLE}) {
    const std::string copy = bin + "/" + std::filesystem::path(program).filename().string();
    std::filesystem::copy_file(program, copy);
    EXPECT_EQ(chmod(copy.c_str(), 0755), 0) << copy;
  }
  EXPECT_EQ(chmod(bin.c_str(), 0755), 0);
  return bin + "/" + std::filesystem::path(MENU_EXECUTABLE).filename().string();
}

// The loop's folder goes where this user may make one.
constexpr const char* AsNobody =
    "env -u XDG_RUNTIME_DIR TMPDIR=/tmp setpriv --reuid=65534 --regid=65534 --clear-groups";

bool WaitForFile(const testing::ScratchDir& dir, const std::string& name) {
  for (int i = 0; i < 150; ++i) {
    if (dir.Exists(name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

class LockedInATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    const std::string work = DosDir(dir.MakeDir("work"));
    dir.Write("work/args", ArgsProgram, true);
    dir.Write("work/nap", NapProgram, true);
    menu = testing::MenuBytes({testing::CommandRecord("Args", 'C', work, "ARGS", true, "Words:"),
                               testing::CommandRecord("Nap", 'C', work, "NAP"),
                               testing::SubmenuRecord("Tools", "TOOLS.MNU")});
    dir.Write("MAIN.MNU", menu);
  }

  testing::ScratchDir dir;
  std::string menu;
};

TEST_F(LockedInATerminal, CannotBeEditedOrLeftButByEscAtTheTop) {
  LockedMenu tmux(dir.Path());
  ASSERT_TRUE(tmux.WaitForText("Main menu."));
  // No dialog opens: the help page that F1 brings is the locked one.
  for (const char* key : {"F2", "F3", "F4", "F5", "F1"}) tmux.Keys(key);
  ASSERT_TRUE(tmux.WaitForText("Enter - Run the highlighted entry, or open its submenu."));
  EXPECT_FALSE(testing::TmuxSession::Contains(tmux.Lines(), "Function key F2")) << tmux.Screen();

  // Ctrl+Break ends the shell with "^C"; the driver starts it again.
  tmux.Keys("C-c");
  ASSERT_TRUE(tmux.WaitForRow(1, "Main menu."));
  EXPECT_FALSE(testing::TmuxSession::Contains(tmux.Lines(), "EXIT=")) << tmux.Screen();

  // A submenu without a file: a beep, and still the main menu.
  tmux.Keys("End");
  tmux.Keys("Enter");
  tmux.Keys("F1");
  ASSERT_TRUE(tmux.WaitForText("Enter - Run the highlighted entry, or open its submenu."));
  tmux.Keys("Space");
  ASSERT_TRUE(tmux.WaitForRow(1, "Main menu."));

  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("EXIT=0"));
  EXPECT_EQ(dir.Read("MAIN.MNU"), menu);
  EXPECT_FALSE(dir.Exists("TOOLS.MNU"));
}

TEST_F(LockedInATerminal, TypedWordsArriveAsTypedAndCtrlZStopsNothing) {
  LockedMenu tmux(dir.Path());
  ASSERT_TRUE(tmux.WaitForText("Main menu."));
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Words:"));
  tmux.Text("a;b | c >out $(touch DS) `touch BQ` 'q' *");
  tmux.Keys("Enter");
  ASSERT_TRUE(WaitForFile(dir, "work/args.txt"));
  EXPECT_EQ(dir.Read("work/args.txt"), "a;b\n|\nc\n>out\n$(touch\nDS)\n`touch\nBQ`\n'q'\n*\n");
  for (const char* made : {"work/out", "work/DS", "work/BQ"}) EXPECT_FALSE(dir.Exists(made)) << made;
  ASSERT_TRUE(tmux.WaitForRow(1, "Main menu."));

  // Ctrl+Z stops the command; the driver lets it go on at once.
  tmux.Keys("Down");
  tmux.Keys("Enter");
  ASSERT_TRUE(WaitForFile(dir, "work/started.txt"));
  tmux.Keys("C-z");
  ASSERT_TRUE(WaitForFile(dir, "work/nap.txt"));
  ASSERT_TRUE(tmux.WaitForRow(1, "Main menu."));
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("EXIT=0"));
}

// The login this is for: the menu folder and MAIN.MNU are root's (0755 and
// 0644), so the user can neither write them nor leave a script there; the
// menu loads, runs a command with its words and ends by ESC.
TEST_F(LockedInATerminal, AsAUserWhoCannotWriteTheMenuFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run menu as nobody";
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(dir.File("MAIN.MNU").c_str(), 0644), 0);
  // Sticky, for the program's own output: no one else can swap root's program there.
  ASSERT_EQ(chmod(dir.File("work").c_str(), 01777), 0);
  ASSERT_EQ(chmod(dir.File("work/args").c_str(), 0755), 0);
  LockedMenu tmux(dir.Path(), AsNobody, ProgramsForOthers(dir));
  ASSERT_TRUE(tmux.WaitForText("Main menu.")) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Words:"));
  tmux.Text("a;b $HOME");
  tmux.Keys("Enter");
  ASSERT_TRUE(WaitForFile(dir, "work/args.txt")) << tmux.Screen();
  EXPECT_EQ(dir.Read("work/args.txt"), "a;b\n$HOME\n");
  struct stat made {};
  ASSERT_EQ(stat(dir.File("work/args.txt").c_str(), &made), 0);
  EXPECT_EQ(made.st_uid, 65534u) << "the command ran as the locked user";
  ASSERT_TRUE(tmux.WaitForRow(1, "Main menu."));
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("EXIT=0")) << tmux.Screen();
  EXPECT_EQ(dir.Read("MAIN.MNU"), menu);
  EXPECT_FALSE(dir.Exists("()TEMP.BAT")) << "the script is the loop's, not the menu folder's";
}

// A locked shell started without the loop's folder would have to write its
// script into the menu folder: it refuses before the screen is touched.
TEST_F(LockedInATerminal, TheShellAloneRefusesToRunLocked) {
  for (const char* folder : {"", "TOLVIK_SCRIPT_DIR= "}) {
    SCOPED_TRACE(folder);
    int status = 0;
    const std::string command =
        "sh -c " + ShellQuote("cd " + ShellQuote(dir.Path()) + " && env -u TOLVIK_SCRIPT_DIR TOLVIK_LOCKED=1 " +
                              folder + ShellQuote(TOLVIK_EXECUTABLE) + " </dev/null 2>err; echo $?");
    EXPECT_EQ(testing::RunCommand(command, &status), "2\n");
    EXPECT_EQ(dir.Read("err"),
              "tolvik: locked, but TOLVIK_SCRIPT_DIR names no folder for the launch script; start it with menu "
              "--locked\n");
    EXPECT_FALSE(dir.Exists("()TEMP.BAT"));
    EXPECT_EQ(dir.Read("MAIN.MNU"), menu);
  }
}

TEST_F(LockedInATerminal, RefusesAFolderOthersMayWrite) {
  ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
  LockedMenu tmux(dir.Path());
  ASSERT_TRUE(tmux.WaitForText("EXIT=2"));
  EXPECT_TRUE(testing::TmuxSession::Contains(
      tmux.Lines(), "menu: --locked: " + dir.Path() + " can be written by its group or by others"))
      << tmux.Screen();
}

}  // namespace
}  // namespace tolvik
