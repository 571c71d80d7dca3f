// The shell in a real pseudo-terminal, through tmux, where terminals differ:
// what is left in the terminal's input when ESC at the top menu ends it,
// and a run of one glyph beyond ASCII on a terminal (tmux 3.3a calling
// itself xterm-256color) whose repeat string repeats only ASCII.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/menu_records.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"

#ifndef TOLVIK_EXECUTABLE
#error "TOLVIK_EXECUTABLE names the program under test"
#endif

namespace tolvik {
namespace {

using testing::ShellQuote;

struct AfterEsc {
  const char* What;
  std::vector<std::string> Pieces;  // 40 ms apart, the first 40 ms after the ESC
  const char* Left;                 // what the next program reads, as od -c shows it
};

void PrintTo(const AfterEsc& c, std::ostream* os) { *os << c.What; }

class KeysAfterTheEnd : public ::testing::TestWithParam<AfterEsc> {};

TEST_P(KeysAfterTheEnd, OnlyTheTailOfAReportIsDropped) {
  if (!testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::ScratchDir dir;
  dir.Write("MAIN.MNU", testing::RecordBytes(testing::CommandRecord("Chess", 'D', "\\GAMES", "GO")));
  // Afterwards the pane's shell reads what is left, without waiting for a line end.
  const std::string after = "echo \"EXIT=$?\"; stty -icanon -echo min 0 time 5; echo \"LEFT=[$(od -An -c | tr -d ' \\n')]\"";
  testing::TmuxSession tmux("sh -c " + ShellQuote(ShellQuote(TOLVIK_EXECUTABLE) + "; " + after + "; exec sleep 600"), 80, 25,
                            dir.Path());
  ASSERT_TRUE(tmux.WaitForText("Main menu."));
  tmux.KeyThenPiecesAfter("Escape", 40, GetParam().Pieces);
  ASSERT_TRUE(tmux.WaitForText("LEFT=")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForText("EXIT=0"));
  EXPECT_TRUE(testing::TmuxSession::Contains(tmux.Lines(), std::string("LEFT=[") + GetParam().Left + "]")) << tmux.Screen();
  EXPECT_EQ(dir.Read("()TEMP.BAT"), "CLS\r\nCD \\\r\n");
}

INSTANTIATE_TEST_SUITE_P(Terminal, KeysAfterTheEnd,
                         ::testing::Values(AfterEsc{"a slow F5, a byte at a time", {"[", "1", "5", "~"}, ""},
                                           AfterEsc{"ls typed after the ESC", {"ls"}, "ls"},
                                           AfterEsc{"a slow F5, then ls", {"[1", "5~", "ls"}, "ls"}));

TEST(GlyphRuns, AreDrawnWholeWhereTheRepeatStringRepeatsOnlyAscii) {
  if (!testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::ScratchDir dir;
  // 78 double lines and a corner, in code page 437.
  const std::string line = std::string(78, '\xCD') + "\xBB";
  dir.Write("MAIN.MNU", testing::RecordBytes(testing::CommandRecord(line, 'D', "\\GAMES", "GO")));
  testing::TmuxSession tmux("sh -c " + ShellQuote("TERM=xterm-256color LANG=C.UTF-8 LC_ALL= " +
                                                  ShellQuote(TOLVIK_EXECUTABLE) + "; exec sleep 600"),
                            80, 25, dir.Path());
  ASSERT_TRUE(tmux.WaitForText("Main menu."));
  std::string shown;
  for (int i = 0; i < 78; ++i) shown += "\u2550";
  shown += "\u2557";
  EXPECT_TRUE(tmux.WaitForRow(2, shown)) << tmux.Row(2);
  tmux.Keys("Escape");
}

}  // namespace
}  // namespace tolvik
