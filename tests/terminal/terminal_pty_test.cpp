// The terminal host on a real pseudo-terminal: tmux runs the probe program
// in a pane of its own, types keys at it and reads the screen back. Shows
// that keys decode to BIOS codes, that colours and a code page 437 glyph
// arrive, and that the terminal's modes are as before once the program has
// ended, with its screen still there. Every tmux command has a hard timeout.

#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/tmux_session.h"

namespace tolvik {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

using testing::TmuxSession;

class TerminalPty : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    scratch_.emplace();
    dir_ = scratch_->Path();
  }

  void TearDown() override { tmux_.reset(); }

  // Starts the probe in a 100x30 pane through a script that records the
  // terminal's modes before and after it.
  void StartProbe(const std::string& term) {
    const std::string d = dir_.string();
    std::ofstream script(dir_ / "run.sh");
    script << "stty -g > " << d << "/before\n"
           << "TERM=" << term << " LANG=C.UTF-8 LC_ALL= " << TOLVIK_TERMINAL_PROBE << "\n"
           << "echo \"exit=$?\"\n"
           << "stty -g > " << d << "/after\n"
           << "stty -a > " << d << "/after-a\n"
           << "echo DONE\n"
           << "sleep 60\n";  // keeps the pane as the program left it, until the server is killed
    script.close();
    tmux_.emplace("sh " + d + "/run.sh", 100, 30);
  }

  std::vector<std::string> Screen(bool escapes = false) { return tmux_->Lines(escapes); }
  std::string Row(int row) { return tmux_->Row(row); }
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& done) { return tmux_->WaitFor(done); }
  bool WaitForRow(int row, const std::string& text) { return tmux_->WaitForRow(row, text); }

  // The probe's process id, from its READY row.
  pid_t ProbePid() {
    const std::string ready = Row(2);
    return ready.size() > 6 ? static_cast<pid_t>(std::stol(ready.substr(6))) : 0;
  }

  // After the probe has ended: the exit code the script saw, and the
  // terminal's modes as they were before it started.
  void ExpectEndedWith(int exitCode) {
    const std::string exitLine = "exit=" + std::to_string(exitCode);
    ASSERT_TRUE(WaitFor([](const std::vector<std::string>& s) { return Contains(s, "DONE"); }))
        << "the probe did not end";
    EXPECT_TRUE(Contains(Screen(), exitLine)) << exitLine;
    const std::string modesBefore = ReadFile(dir_ / "before");
    EXPECT_FALSE(modesBefore.empty());
    EXPECT_EQ(ReadFile(dir_ / "after"), modesBefore);
    const std::string all = ReadFile(dir_ / "after-a");
    EXPECT_NE(all.find(" icanon"), std::string::npos) << all;
    EXPECT_NE(all.find(" echo "), std::string::npos) << all;
    EXPECT_EQ(all.find("-icanon"), std::string::npos) << all;
  }

  void SuspendAndResume(const std::string& command, const std::string& stopped);

  static bool Contains(const std::vector<std::string>& screen, const std::string& text) {
    return TmuxSession::Contains(screen, text);
  }

  std::optional<testing::ScratchDir> scratch_;
  std::filesystem::path dir_;
  std::optional<TmuxSession> tmux_;
};

TEST_F(TerminalPty, KeysColoursGlyphsAndModesOnARealTerminal) {
  StartProbe("tmux-256color");
  ASSERT_TRUE(WaitForRow(2, "READY")) << "the probe did not start";

  // Each key, typed alone, must show on its own row as the BIOS codes.
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"F1", "key 0,59"},     {"S-F6", "key 0,89"}, {"M-F7", "key 0,110"}, {"Up", "key 0,72"},
      {"Escape", "key 27,1"}, {"M-x", "key 0,45"},  {"a", "key 97,30"},    {"Enter", "key 13,28"},
  };
  int row = 3;
  for (const auto& [name, expected] : keys) {
    tmux_->Keys(name);
    EXPECT_TRUE(WaitForRow(row, expected)) << name << " showed as: " << Row(row);
    ++row;
  }
  EXPECT_EQ(Row(row), "") << "a key came out as more than one";

  // Yellow (bright, 93) on red (41) before the title, and the box drawing.
  const std::vector<std::string> coloured = Screen(true);
  ASSERT_FALSE(coloured.empty());
  const std::string& title = coloured[0];
  const std::size_t text = title.find("TOLVIK PROBE");
  ASSERT_NE(text, std::string::npos) << title;
  const std::string before = title.substr(0, text);
  EXPECT_NE(before.find("93"), std::string::npos) << ::testing::PrintToString(title);
  EXPECT_NE(before.find("41"), std::string::npos) << ::testing::PrintToString(title);
  EXPECT_EQ(Row(1).rfind("\u250C\u2500\u2500 TOLVIK PROBE \u2500\u2500\u2510", 0), 0u) << Row(1);

  tmux_->Keys("q");
  ExpectEndedWith(0);

  // The program's screen stays, and what follows it starts on the row below its text.
  const std::vector<std::string> after = Screen();
  ASSERT_GT(after.size(), static_cast<std::size_t>(row));
  EXPECT_EQ(after[0].rfind("\u250C\u2500\u2500 TOLVIK PROBE", 0), 0u) << after[0];
  EXPECT_EQ(after[row - 1], "BYE");
  EXPECT_EQ(after[row], "exit=0");
}

TEST_F(TerminalPty, CtrlCIsACtrlBreakThatEndsTheProgramWithItsMessageShown) {
  StartProbe("xterm-256color");
  ASSERT_TRUE(WaitForRow(2, "READY")) << "the probe did not start";
  tmux_->Keys("C-c");
  ExpectEndedWith(255);
  EXPECT_EQ(Row(3), "^C");
  EXPECT_EQ(Row(4), "exit=255");
}

TEST_F(TerminalPty, ASmallTerminalShowsAMessageUntilItIsLargeEnough) {
  StartProbe("tmux-256color");
  ASSERT_TRUE(WaitForRow(2, "READY")) << "the probe did not start";
  tmux_->Resize(80, 23);
  EXPECT_TRUE(WaitFor([](const std::vector<std::string>& s) {
    return Contains(s, "Tolvik needs a terminal of at least 80 x 24. Enlarge it, or press ESC to leave.");
  }));
  EXPECT_FALSE(Contains(Screen(), "TOLVIK PROBE"));
  tmux_->Keys("a");  // unseen: dropped
  tmux_->Resize(90, 26);
  EXPECT_TRUE(WaitForRow(1, "\u250C\u2500\u2500 TOLVIK PROBE")) << Row(1);
  EXPECT_TRUE(WaitForRow(2, "READY"));
  EXPECT_FALSE(Contains(Screen(), "Tolvik needs"));
  tmux_->Keys("F2");
  EXPECT_TRUE(WaitForRow(3, "key 0,60")) << Row(3);
  tmux_->Keys("q");
  ExpectEndedWith(0);
}

TEST_F(TerminalPty, ATerminalOf24RowsShowsTheRowsNearTheCursor) {
  StartProbe("tmux-256color");
  ASSERT_TRUE(WaitForRow(2, "READY")) << "the probe did not start";
  tmux_->Resize(80, 24);
  // The probe writes each key on rows 3 to 24, then starts again at 3.
  for (int row = 3; row <= 24; ++row) tmux_->Keys("a");
  EXPECT_TRUE(WaitForRow(24, "key 97,30")) << Row(24);
  EXPECT_EQ(Row(1).rfind("\u250C\u2500\u2500 TOLVIK PROBE", 0), 0u) << "rows 1 to 24 while the cursor is above 25";
  EXPECT_FALSE(Contains(Screen(), "Tolvik needs"));
  tmux_->Keys("q");  // BYE on row 25: the window moves down by one, and what follows comes below it
  ExpectEndedWith(0);
  const std::vector<std::string> after = Screen();
  const auto bye = std::find(after.begin(), after.end(), "BYE");
  ASSERT_NE(bye, after.end()) << TmuxSession::Contains(after, "BYE");
  ASSERT_NE(bye, after.begin());
  EXPECT_EQ(*(bye - 1), "key 97,30");
  ASSERT_NE(bye + 1, after.end());
  EXPECT_EQ(*(bye + 1), "exit=0");
}

TEST_F(TerminalPty, EscAtTheMessageOfATerminalTooSmallLeaves) {
  StartProbe("tmux-256color");
  ASSERT_TRUE(WaitForRow(2, "READY")) << "the probe did not start";
  tmux_->Resize(60, 20);
  ASSERT_TRUE(WaitFor([](const std::vector<std::string>& s) { return Contains(s, "press ESC to leave."); }));
  tmux_->Keys("Escape");
  ExpectEndedWith(0);
  EXPECT_FALSE(Contains(Screen(), "Tolvik needs")) << "the message is cleared";
  EXPECT_EQ(Row(1), "exit=0");
}

// Ctrl+Z at the probe, started by `command` from an interactive bash; then
// fg: the screen comes back, keys are read again, and while stopped the
// shell had its own modes back.
void TerminalPty::SuspendAndResume(const std::string& command, const std::string& stopped) {
  if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
  const std::string d = dir_.string();
  {
    std::ofstream shell(dir_ / "shell.sh");
    shell << "exec env -i PATH=/usr/bin:/bin HOME=" << d << " TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' "
          << "bash --norc --noprofile -i\n";
  }
  tmux_.emplace("sh " + d + "/shell.sh", 100, 30);
  ASSERT_TRUE(WaitForRow(1, "$")) << "no shell prompt";
  tmux_->Text("stty -g > " + d + "/before; " + command);
  tmux_->Keys("Enter");
  ASSERT_TRUE(WaitForRow(2, "READY")) << "the probe did not start";

  tmux_->Keys("C-z");
  ASSERT_TRUE(WaitFor([&](const std::vector<std::string>& s) {
    return Contains(s, "Stopped") && Contains(s, stopped);
  })) << "the shell did not get the terminal back";
  tmux_->Text("stty -g > " + d + "/after; fg");
  tmux_->Keys("Enter");
  EXPECT_TRUE(WaitFor([](const std::vector<std::string>& s) { return !Contains(s, "Stopped"); }))
      << "the screen was not redrawn";
  EXPECT_EQ(Row(1).rfind("\u250C\u2500\u2500 TOLVIK PROBE", 0), 0u) << Row(1);
  tmux_->Keys("F3");
  EXPECT_TRUE(WaitForRow(3, "key 0,61")) << Row(3);
  tmux_->Keys("q");
  EXPECT_TRUE(WaitForRow(4, "BYE"));
  EXPECT_FALSE(ReadFile(dir_ / "before").empty());
  EXPECT_EQ(ReadFile(dir_ / "after"), ReadFile(dir_ / "before"));
}

TEST_F(TerminalPty, CtrlZSuspendsAndFgRedraws) { SuspendAndResume(TOLVIK_TERMINAL_PROBE, TOLVIK_TERMINAL_PROBE); }

// Under a program that waits for it, as the loop driver waits for the shell,
// Ctrl+Z stops the whole job, as the terminal's own Ctrl+Z would: stopping
// the probe alone would leave the parent waiting and the terminal dead.
TEST_F(TerminalPty, CtrlZUnderAParentProcessStopsTheWholeJob) {
  const std::string parent = std::string("sh -c '") + TOLVIK_TERMINAL_PROBE + "; echo after'";
  SuspendAndResume(parent, "sh -c");
}

struct SignalCase {
  int Signal;
  int ExitCode;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << "signal " << c.Signal << ", exit " << c.ExitCode; }

class TerminalPtySignal : public TerminalPty, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(TerminalPtySignal, EndsTheProgramAndRestoresTheTerminal) {
  StartProbe("screen");
  ASSERT_TRUE(WaitForRow(2, "READY")) << "the probe did not start";
  const pid_t pid = ProbePid();
  ASSERT_GT(pid, 0) << Row(2);
  ASSERT_EQ(kill(pid, GetParam().Signal), 0);
  ExpectEndedWith(GetParam().ExitCode);
  EXPECT_EQ(Row(1).rfind("\u250C\u2500\u2500 TOLVIK PROBE", 0), 0u) << Row(1);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalPtySignal,
                         ::testing::Values(SignalCase{SIGTERM, 128 + SIGTERM}, SignalCase{SIGHUP, 128 + SIGHUP},
                                           SignalCase{SIGINT, 255}));  // SIGINT is a Ctrl+Break

}  // namespace
}  // namespace tolvik
