// The frame writer on the kinds of terminal it meets, each a model that
// behaves as that terminal does: repeat only after ASCII (tmux before 3.5),
// no repeat at all, wrap as soon as the last column is written (automatic
// margins without xenl) with or without a way to insert. Whatever the
// frames, the whole screen is shown, the bottom right cell included where
// the terminal can insert, and nothing scrolls.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model_terminal.h"
#include "terminal/frame_writer.h"

namespace tolvik {
namespace {

using testing::ModelKind;

enum class Insert { None, Char, Mode };

struct TerminalKind {
  const char* Name;
  bool HasRepeat;
  bool WrapsAtOnce;
  Insert Inserts;
  ModelKind::Repeat Repeats;
};

void PrintTo(const TerminalKind& kind, std::ostream* os) { *os << kind.Name; }

FrameStrings StringsOf(const TerminalKind& kind) {
  FrameStrings s = testing::ModelStrings(ScreenRows, ScreenCols);
  if (!kind.HasRepeat) s.RepeatLast = nullptr;
  s.LastCellScrolls = kind.WrapsAtOnce;
  if (kind.Inserts == Insert::Char) s.InsertChar = "\x1b[@";
  if (kind.Inserts == Insert::Mode) {
    s.EnterInsert = "\x1b[4h";
    s.ExitInsert = "\x1b[4l";
  }
  return s;
}

testing::ModelTerminal ModelOf(const TerminalKind& kind) {
  return testing::ModelTerminal(ScreenRows, ScreenCols,
                                ModelKind{kind.WrapsAtOnce, kind.Repeats, kind.Inserts != Insert::None});
}

class TerminalKinds : public ::testing::TestWithParam<TerminalKind> {
 protected:
  bool BottomRightShown() const { return !GetParam().WrapsAtOnce || GetParam().Inserts != Insert::None; }
};

// A box of one glyph beyond ASCII across the screen, corners in the last
// column, and the highlight on the bottom row up to the bottom right cell.
TEST_P(TerminalKinds, ABoxAndAHighlightOnTheLastRowAreShownWhole) {
  TextScreen screen = testing::MenuScreen(3);
  for (int row : {1, 25}) {
    screen.At(1, row) = Cell{2, MakeAttr(15, 1)};
    for (int col = 2; col < ScreenCols; ++col) screen.At(col, row) = Cell{1, MakeAttr(15, 1)};
    screen.At(ScreenCols, row) = Cell{2, MakeAttr(15, 1)};
  }
  for (int col = 70; col <= ScreenCols; ++col) screen.At(col, 25) = Cell{'x', MakeAttr(14, 4)};
  testing::ModelTerminal terminal = ModelOf(GetParam());
  FrameWriter writer(StringsOf(GetParam()), testing::ModelGlyphs());
  terminal.Apply(writer.Frame(nullptr, screen));
  testing::ExpectShows(terminal, screen, 1, ScreenRows, BottomRightShown());
  if (!BottomRightShown()) {
    EXPECT_EQ(terminal.At(ScreenRows - 1, ScreenCols - 1).glyph, " ") << "left out";
  }
  // The highlight moves off the bottom row's end, and back.
  TextScreen next = screen;
  for (int col = 70; col <= ScreenCols; ++col) next.At(col, 25) = Cell{'y', MakeAttr(15, 0)};
  next.CursorRow = 25;
  next.CursorCol = 70;
  terminal.Apply(writer.Frame(&screen, next));
  testing::ExpectShows(terminal, next, 1, ScreenRows, BottomRightShown());
  terminal.Apply(writer.Frame(&next, screen));
  testing::ExpectShows(terminal, screen, 1, ScreenRows, BottomRightShown());
}

TEST_P(TerminalKinds, RandomChangesAlwaysLeaveTheScreenShown) {
  std::mt19937 random(11);
  const std::uint8_t chars[] = {' ', ' ', 'a', 'b', 1, 2};
  const std::uint8_t attrs[] = {MakeAttr(7, 0), MakeAttr(15, 1), MakeAttr(14, 4)};
  testing::ModelTerminal terminal = ModelOf(GetParam());
  FrameWriter writer(StringsOf(GetParam()), testing::ModelGlyphs());
  TextScreen shown;
  terminal.Apply(writer.Frame(nullptr, shown));
  for (int frame = 0; frame < 200; ++frame) {
    TextScreen next = shown;
    for (int k = static_cast<int>(random() % 40); k > 0; --k) {
      // Rows near the bottom twice as often, so that the last cell changes often.
      const int row = random() % 2 == 0 ? 23 + static_cast<int>(random() % 3) : 1 + static_cast<int>(random() % 25);
      const int col = 1 + static_cast<int>(random() % ScreenCols);
      const Cell cell{chars[random() % sizeof chars], attrs[random() % 3]};
      for (int c = col, n = 1 + static_cast<int>(random() % 30); c <= ScreenCols && n > 0; ++c, --n)
        next.At(c, row) = cell;
    }
    next.CursorRow = 1 + static_cast<int>(random() % ScreenRows);
    next.CursorCol = 1 + static_cast<int>(random() % ScreenCols);
    terminal.Apply(writer.Frame(&shown, next));
    testing::ExpectShows(terminal, next, 1, ScreenRows, BottomRightShown());
    if (::testing::Test::HasFailure()) FAIL() << "frame " << frame;
    shown = next;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TerminalKinds,
    ::testing::Values(
        TerminalKind{"xterm", true, false, Insert::Char, ModelKind::Repeat::Any},
        TerminalKind{"tmux 3.3a as xterm-256color", true, false, Insert::Char, ModelKind::Repeat::AfterAscii},
        TerminalKind{"linux, screen, vt100: no repeat", false, false, Insert::Char, ModelKind::Repeat::None},
        TerminalKind{"ansi: wraps at once, ich", true, true, Insert::Char, ModelKind::Repeat::Any},
        TerminalKind{"cygwin: wraps at once, insert mode", false, true, Insert::Mode, ModelKind::Repeat::None},
        TerminalKind{"pcansi: wraps at once, cannot insert", false, true, Insert::None, ModelKind::Repeat::None}),
    [](const ::testing::TestParamInfo<TerminalKind>& kind) {
      return std::string(1, static_cast<char>('a' + kind.index));
    });

}  // namespace
}  // namespace tolvik
