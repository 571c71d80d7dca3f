// The shell in a real pseudo-terminal, through tmux, where terminals differ:
// a run of one glyph beyond ASCII on a terminal (tmux 3.3a calling itself
// xterm-256color) whose repeat string repeats only ASCII. The keys left on
// the terminal at the end are checked in tolvik_pty_test.cpp.

#include <gtest/gtest.h>

#include <string>

#include "support/menu_records.h"
#include "support/scratch_dir.h"
#include "support/tmux_session.h"

#ifndef TOLVIK_EXECUTABLE
#error "TOLVIK_EXECUTABLE names the program under test"
#endif

namespace tolvik {
namespace {

using testing::ShellQuote;

TEST(GlyphRuns, AreDrawnWholeWhereTheRepeatStringRepeatsOnlyAscii) {
  if (!testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::ScratchDir dir;
  // 78 double lines and a corner, in code page 437.
  const std::string line = std::string(78, '\xCD') + "\xBB";
  dir.Write("MAIN.MNU", testing::RecordBytes(testing::CommandRecord(line, 'D', "\\GAMES", "GO")));
  testing::TmuxSession tmux(
      "sh -c " +
          ShellQuote("TERM=xterm-256color LANG=C.UTF-8 LC_ALL= " + ShellQuote(TOLVIK_EXECUTABLE) + "; exec sleep 600"),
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
