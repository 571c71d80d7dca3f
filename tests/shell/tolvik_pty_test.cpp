// The real program in a real pseudo-terminal, driven through tmux on a
// private server: the welcome screen, a first entry, the menu, ESC.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/host_path.h"
#include "base/version.h"
#include "support/headless_pc.h"
#include "support/menu_records.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"

#ifndef TOLVIK_EXECUTABLE
#error "TOLVIK_EXECUTABLE names the program under test"
#endif

namespace tolvik {
namespace {

using testing::HaveTmux;
using testing::ShellQuote;

// One 80-column window (25 rows unless told) running the program in `dir`,
// whose shell then reports how the program ended and waits to be killed.
class Tmux : public testing::TmuxSession {
 public:
  // `shellWords` go before the program in the pane's shell: settings, a redirection.
  Tmux(const std::string& dir, const std::string& program, const std::string& shellWords = "", int rows = 25)
      : TmuxSession(
            "sh -c " + ShellQuote(shellWords + " " + ShellQuote(program) + "; echo \"EXIT=$?\"; exec sleep 600"), 80,
            rows, dir) {}
};

TEST(TolvikInATerminal, WelcomeFirstEntryMenuAndEsc) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::ScratchDir dir;
  {
    Tmux tmux(dir.Path(), TOLVIK_EXECUTABLE);
    ASSERT_TRUE(tmux.WaitForText("Welcome to Tolvik 3.10!"));
    tmux.Keys("Escape");
    ASSERT_TRUE(tmux.WaitForText("EXIT=0"));
    EXPECT_FALSE(dir.Exists("()TEMP.BAT"));
  }
  Tmux tmux(dir.Path(), TOLVIK_EXECUTABLE);
  ASSERT_TRUE(tmux.WaitForText("Welcome to Tolvik 3.10!"));
  tmux.Keys("F2");  // any key, a two-code one too
  ASSERT_TRUE(tmux.WaitForText("New menu entry definition."));
  tmux.Text("Chess");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Do you want to create a submenu?"));
  tmux.Text("n");
  ASSERT_TRUE(tmux.WaitForText("Which drive is the program located on?"));
  tmux.Text("d");
  ASSERT_TRUE(tmux.WaitForText("Path of the command to be executed:"));
  tmux.Text("games\\chess");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Command to be executed:"));
  tmux.Text("chess.exe");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("specify parameters for this entry?"));
  tmux.Text("n");
  ASSERT_TRUE(tmux.WaitForText("Which line of the menu should the new entry become?"));
  tmux.Text("1");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Main menu."));
  const std::string screen = tmux.Screen();
  EXPECT_EQ(screen.substr(0, screen.find('\n', screen.find('\n') + 1)), "Main menu.\nChess");
  EXPECT_EQ(dir.Read("MAIN.MNU").size(), 512u);
  // The entry is highlighted: yellow (bright) on red, the title white on black.
  const std::string coloured = tmux.Screen(true);
  const std::size_t row2 = coloured.find('\n') + 1;
  const std::string title = coloured.substr(0, row2), entry = coloured.substr(row2, coloured.find('\n', row2) - row2);
  EXPECT_NE(entry.find("\x1b[93m"), std::string::npos) << entry;
  EXPECT_LT(entry.find("\x1b[41m"), entry.find("Chess")) << entry;
  EXPECT_EQ(title.find("\x1b[41m"), std::string::npos) << title;
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("EXIT=0"));
  EXPECT_EQ(dir.Read("()TEMP.BAT"), "CLS\r\nCD \\\r\n");
}

TEST(TolvikInATerminal, LaunchesTheHighlightedEntry) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* shellWords;
    const char* says;  // on standard error, once the screen is given back
  };
  for (const Case& c : {Case{"unset TOLVIK_MENU;", "tolvik: the chosen command is in ()TEMP.BAT; 'menu' runs it"},
                        Case{"export TOLVIK_MENU=1;", ""}}) {
    SCOPED_TRACE(c.shellWords);
    testing::ScratchDir dir;
    dir.Write("MAIN.MNU", testing::RecordBytes(testing::CommandRecord("Chess", 'D', "\\GAMES", "GO")));
    const std::string errors = dir.Path() + ".err";
    Tmux tmux(dir.Path(), TOLVIK_EXECUTABLE, std::string(c.shellWords) + " exec 2>" + ShellQuote(errors) + ";");
    ASSERT_TRUE(tmux.WaitForText("Main menu."));
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText("EXIT=0"));
    EXPECT_EQ(dir.Read("()TEMP.BAT"),
              "ECHO=OFF\r\nD:\r\nCD \\GAMES\r\nGO\r\nC:\r\nCD " + DosPathOf(dir.Path()) + "\r\nMENU\r\n");
    std::string said = testing::RunCommand("cat " + ShellQuote(errors));
    unlink(errors.c_str());
    EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), *c.says == 0 ? 0 : 1) << said;
  }
}

// The default size of most terminal emulators: 24 of the 25 rows, those
// around the cursor.
TEST(TolvikInATerminal, OfTwentyFourRowsShowsTheRowsAroundTheCursor) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::ScratchDir dir;
  std::string menu;
  for (int i = 1; i <= 24; ++i)
    menu += testing::RecordBytes(testing::CommandRecord("Entry " + std::to_string(i), 'C', "\\", "GO"));
  dir.Write("MAIN.MNU", menu);
  Tmux tmux(dir.Path(), TOLVIK_EXECUTABLE, "", 24);
  ASSERT_TRUE(tmux.WaitForText("Main menu."));
  EXPECT_EQ(tmux.Row(24), "Entry 23");
  tmux.Keys("Up");  // from entry 1 to entry 24, on row 25
  EXPECT_TRUE(tmux.WaitForRow(24, "Entry 24")) << tmux.Screen();
  EXPECT_EQ(tmux.Row(1), "Entry 1");
  tmux.Keys("Up");
  EXPECT_TRUE(tmux.WaitForRow(1, "Main menu.")) << tmux.Screen();
  EXPECT_EQ(tmux.Row(24), "Entry 23");

  tmux.Keys("F1");
  ASSERT_TRUE(tmux.WaitForText("Press any key to return to the menu."));
  EXPECT_EQ(tmux.Row(1).rfind("Tolvik " TOLVIK_VERSION " - List of available commands.", 0), 0u) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForRow(1, "Main menu."));
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("EXIT=0"));
}

TEST(TolvikInATerminal, OfTwentyFourRowsTakesTheFirstEntryToTheEnd) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::ScratchDir dir;
  Tmux tmux(dir.Path(), TOLVIK_EXECUTABLE, "", 24);
  ASSERT_TRUE(tmux.WaitForText("Press ESC to quit now or any other key to define the first menu entry."));
  EXPECT_EQ(tmux.Row(1), "Welcome to Tolvik " TOLVIK_VERSION "!");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("New menu entry definition."));
  tmux.Text("Editor");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Do you want to create a submenu? (Y/N):"));
  tmux.Text("n");
  for (int i = 0; i < 20; ++i) tmux.Text("1");  // no drive letters: each asks again, down the screen and beyond
  tmux.Text("c");
  ASSERT_TRUE(tmux.WaitForText("Path of the command to be executed:"));
  tmux.Text("tools");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Command to be executed:"));
  tmux.Text("edit");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("specify parameters for this entry? (Y/N):"));
  tmux.Text("y");
  ASSERT_TRUE(tmux.WaitForText("chooses this entry:"));
  tmux.Text("File");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Which line of the menu should the new entry become?"));
  tmux.Text("1");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForRow(1, "Main menu.")) << tmux.Screen();
  EXPECT_EQ(tmux.Row(2), "Editor");
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("EXIT=0"));
}

// ESC at the top menu, then each piece `ms` after the one before: the shell
// leaves, and the pane's shell then reads what is left on the terminal,
// which must be `left` (as od -c shows it, without blanks).
void ExpectLeftAfterEsc(int ms, const std::vector<std::string>& pieces, const std::string& left) {
  testing::ScratchDir dir;
  dir.Write("MAIN.MNU", testing::RecordBytes(testing::CommandRecord("Chess", 'D', "\\GAMES", "GO")));
  // Afterwards the pane's shell reads what is left, without waiting for a line end.
  const std::string after =
      "echo \"EXIT=$?\"; stty -icanon -echo min 0 time 5; echo \"LEFT=[$(od -An -c | tr -d ' \\n')]\"";
  testing::TmuxSession tmux("sh -c " + ShellQuote(ShellQuote(TOLVIK_EXECUTABLE) + "; " + after + "; exec sleep 600"),
                            80, 25, dir.Path());
  ASSERT_TRUE(tmux.WaitForText("Main menu."));
  tmux.KeyThenPiecesAfter("Escape", ms, pieces);
  ASSERT_TRUE(tmux.WaitForText("LEFT=")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForText("EXIT=0"));
  EXPECT_TRUE(testing::TmuxSession::Contains(tmux.Lines(), "LEFT=[" + left + "]")) << tmux.Screen();
  EXPECT_EQ(dir.Read("()TEMP.BAT"), "CLS\r\nCD \\\r\n");
}

// An F-key whose bytes come 30 ms apart, as over a slow link, at the top
// menu: its ESC leaves, and nothing of the rest is left on the terminal
// for the user's shell.
TEST(TolvikInATerminal, TheTailOfASplitKeyNeverReachesTheShellAfterIt) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ExpectLeftAfterEsc(30, {"[15~"}, "");
}

struct AfterEsc {
  const char* What;
  std::vector<std::string> Pieces;  // 30 ms apart, the first 30 ms after the ESC
  const char* Left;
};

void PrintTo(const AfterEsc& c, std::ostream* os) { *os << c.What; }

class KeysAfterTheEnd : public ::testing::TestWithParam<AfterEsc> {};

// A slow F5 dropped byte by byte; text typed after the ESC reaches the next program.
TEST_P(KeysAfterTheEnd, OnlyTheTailOfAReportIsDropped) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ExpectLeftAfterEsc(30, GetParam().Pieces, GetParam().Left);
}

INSTANTIATE_TEST_SUITE_P(Terminal, KeysAfterTheEnd,
                         ::testing::Values(AfterEsc{"a slow F5, a byte at a time", {"[", "1", "5", "~"}, ""},
                                           AfterEsc{"ls typed after the ESC", {"ls"}, "ls"},
                                           AfterEsc{"a slow F5, then ls", {"[1", "5~", "ls"}, "ls"}));

TEST(TolvikArguments, HelpAndVersionLeaveTheTerminalAloneOthersAreRefused) {
  struct Case {
    const char* args;
    int code;
    const char* out;  // the start of standard output
    std::string err;  // all of the error output
  };
  const std::string tryHelp = "Try 'tolvik --help' for more information.\n";
  for (const Case& c :
       {Case{"--version", 0, "tolvik (Tolvik) " TOLVIK_VERSION "\n", ""},
        Case{"-V", 0, "tolvik (Tolvik) " TOLVIK_VERSION "\n", ""}, Case{"--help", 0, "Usage: tolvik [OPTION]\n", ""},
        Case{"-h", 0, "Usage: tolvik [OPTION]\n", ""}, Case{"--he", 0, "Usage: tolvik [OPTION]\n", ""},
        Case{"--version --help", 0, "tolvik (Tolvik) ", ""},
        Case{"-x", 2, "", "tolvik: unknown option '-x'\n" + tryHelp},
        Case{"--help=yes", 2, "", "tolvik: option '--help' takes no value\n" + tryHelp},
        Case{"MAIN.MNU", 2, "", "tolvik: unexpected argument 'MAIN.MNU'\n" + tryHelp},
        Case{"-- --help", 2, "", "tolvik: unexpected argument '--help'\n" + tryHelp}}) {
    SCOPED_TRACE(c.args);
    testing::ScratchDir dir;
    const std::string err = dir.Path() + ".err";
    int status = -1;
    // No terminal and a terminal type that cannot exist: taking it over would fail.
    const std::string inner = "cd " + ShellQuote(dir.Path()) + " && exec env TERM=no-such-terminal " +
                              ShellQuote(TOLVIK_EXECUTABLE) + " " + c.args + " </dev/null 2>" + ShellQuote(err);
    const std::string out = testing::RunCommand("sh -c " + ShellQuote(inner), &status);
    const std::string said = testing::RunCommand("cat " + ShellQuote(err));
    unlink(err.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
    EXPECT_EQ(said, c.err);
    EXPECT_FALSE(dir.Exists("()TEMP.BAT"));
    EXPECT_FALSE(dir.Exists("MAIN.MNU"));
  }
}

}  // namespace
}  // namespace tolvik
