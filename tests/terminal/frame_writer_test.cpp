// The frame writer against a small model of an xterm-like terminal that
// carries out the strings it is given: whatever the frames, the terminal
// ends up showing the text screen, and the bytes stay few.

#include "terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model_terminal.h"

namespace tolvik {
namespace {

using testing::ExpectShows;
using testing::MenuScreen;
using testing::ModelCell;
using testing::ModelGlyphs;
using testing::ModelKind;
using testing::ModelStrings;
using testing::ModelTerminal;

TEST(FrameWriter, AFullFrameAndEachChangeShowTheScreen) {
  // The terminal has the screen's own size, so the bottom right cell is written as well. It does
  // not scroll here, because the default model holds the wrap back until another glyph comes.
  ModelTerminal terminal(25, 80);
  FrameWriter writer(ModelStrings(25, 80), ModelGlyphs());
  const TextScreen first = MenuScreen(2);
  const std::string full = writer.Frame(nullptr, first);
  terminal.Apply(full);
  ExpectShows(terminal, first);
  // The bound comes to 560 bytes for 2000 cells. The bottom row alone may take 160 of them, 80
  // glyphs of two bytes, so blank tails sent as spaces would break it.
  EXPECT_LT(full.size(), 400u + 2 * ScreenCols)
      << "erase for the blank tails; the bottom row's two-byte glyph each time";

  const TextScreen moved = MenuScreen(3);
  const std::string move = writer.Frame(&first, moved);
  terminal.Apply(move);
  ExpectShows(terminal, moved);
  // Only 14 cells differ, the seven letters of "Entry 1" and of "Entry 2", which swap colours.
  // That leaves at most 25 bytes for moving and colouring.
  EXPECT_LT(move.size(), 40u) << ::testing::PrintToString(move);
  EXPECT_EQ(move.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(writer.Frame(&moved, moved), "") << "nothing when nothing changed";
}

TEST(FrameWriter, RandomChangesAlwaysLeaveTheScreenShown) {
  // The fixed seed gives the same frames on each run, so a frame number in a failure can be
  // reproduced.
  std::mt19937 random(7);
  // Few characters and colours, so that runs, blank tails and unchanged gaps all occur.
  const std::uint8_t chars[] = {' ', ' ', ' ', 'a', 'b', 1, 2};
  const std::uint8_t attrs[] = {MakeAttr(7, 0), MakeAttr(15, 1), MakeAttr(0, 7), MakeAttr(14, 4)};
  for (const int cols : {80, 100}) {
    ModelTerminal terminal(30, cols);
    FrameWriter writer(ModelStrings(30, cols), ModelGlyphs());
    TextScreen shown;
    terminal.Apply(writer.Frame(nullptr, shown));
    for (int frame = 0; frame < 300; ++frame) {
      TextScreen next = shown;
      // Zero changes are possible too; then at most the cursor has moved.
      const int changes = static_cast<int>(random() % 60);
      for (int k = 0; k < changes; ++k) {
        const int row = 1 + static_cast<int>(random() % ScreenRows);
        const int col = 1 + static_cast<int>(random() % ScreenCols);
        const int length = 1 + static_cast<int>(random() % 30);
        const Cell cell{chars[random() % sizeof chars], attrs[random() % 4]};
        // A run is cut at the right margin and does not go on in the next row: 10 cells from
        // column 75 fill 75 to 80.
        for (int c = col; c <= ScreenCols && c < col + length; ++c) next.At(c, row) = cell;
      }
      next.CursorRow = 1 + static_cast<int>(random() % ScreenRows);
      next.CursorCol = 1 + static_cast<int>(random() % ScreenCols);
      terminal.Apply(writer.Frame(&shown, next));
      ExpectShows(terminal, next);
      // An ASSERT inside ExpectShows leaves only that helper, so the failure is looked for here to
      // stop at the first bad frame.
      if (::testing::Test::HasFailure()) FAIL() << "frame " << frame << " on " << cols << " columns";
      // The next difference is taken from this screen, so it must be what the terminal shows by
      // now.
      shown = next;
    }
  }
}

TEST(FrameWriter, AWiderTerminalKeepsItsOwnCellsBesideTheScreen) {
  ModelTerminal terminal(25, 100);
  FrameWriter writer(ModelStrings(25, 100), ModelGlyphs());
  terminal.Apply(writer.Frame(nullptr, MenuScreen(2)));
  // Erasing to the end of the line goes to the terminal's margin, not the screen's, and would
  // colour these cells.
  for (int row = 0; row < 25; ++row)
    for (int col = 80; col < 100; ++col) ASSERT_EQ(terminal.At(row, col), ModelCell{}) << row << "," << col;
}

TEST(FrameWriter, TheBottomRightCellIsLeftAloneWhereWritingItWouldScroll) {
  FrameStrings strings = ModelStrings(25, 80);
  strings.LastCellScrolls = true;
  // Without a repeat string the bottom row has to be written glyph by glyph up to the cell before
  // the corner.
  strings.RepeatLast = nullptr;
  ModelTerminal terminal(25, 80);
  FrameWriter writer(std::move(strings), ModelGlyphs());
  terminal.Apply(writer.Frame(nullptr, MenuScreen(2)));
  // Column 78 from zero is the last cell but one and holds the glyph of character 1; the corner
  // after it stays blank.
  EXPECT_EQ(terminal.At(24, 78).glyph, "\xC2\x81");
  EXPECT_EQ(terminal.At(24, 79).glyph, " ");
}

TEST(FrameWriter, WhereWritingTheLastColumnWrapsAtOnceTheNextRowIsStillReached) {
  FrameStrings strings = ModelStrings(25, 80);
  strings.LastCellScrolls = true;
  ModelTerminal terminal(25, 80, ModelKind{.WrapsAtOnce = true});
  FrameWriter writer(std::move(strings), ModelGlyphs());
  TextScreen first = MenuScreen(2);
  // Neighbours differ, so the row has no run to repeat and no blank tail to erase, and it is
  // written right up to the wrapping column.
  for (int col = 1; col <= ScreenCols; ++col) first.At(col, 1).Ch = col % 2 == 0 ? 'a' : 'b';  // a full row
  terminal.Apply(writer.Frame(nullptr, first));
  // Only the upper 24 rows are compared, since the corner of row 25 cannot be filled on this
  // terminal.
  ExpectShows(terminal, first, 1, 24);
  TextScreen next = first;
  next.At(ScreenCols, 3).Ch = 'x';  // the last column, then the start of the next row
  next.At(1, 4).Ch = 'y';
  next.At(ScreenCols, 5).Ch = 'z';  // the last column, then a step to the same column a row down
  next.At(ScreenCols, 6).Ch = 'z';
  terminal.Apply(writer.Frame(&first, next));
  ExpectShows(terminal, next, 1, 24);
}

TEST(FrameWriter, AWindowOfTheRowsIsShownFromTheTerminalsTop) {
  ModelTerminal terminal(24, 80);
  FrameWriter writer(ModelStrings(24, 80), ModelGlyphs());
  const TextScreen first = MenuScreen(24);
  // Screen rows 2 to 25 land on terminal rows 0 to 23, so the cursor on screen row 24 is expected
  // on terminal row 22.
  terminal.Apply(writer.Frame(nullptr, first, 2, 24));
  ExpectShows(terminal, first, 2, 24);
  const TextScreen moved = MenuScreen(23);
  terminal.Apply(writer.Frame(&first, moved, 2, 24));
  ExpectShows(terminal, moved, 2, 24);
}

TEST(FrameWriter, AfterSomethingElseWroteTheCursorIsPlacedAndTheColoursSetAgain) {
  ModelTerminal terminal(25, 80);
  FrameWriter writer(ModelStrings(25, 80), ModelGlyphs());
  const TextScreen first = MenuScreen(2);
  terminal.Apply(writer.Frame(nullptr, first));
  terminal.Apply("\x1b[0m\x1b[25;1H");  // as the library's end does
  // The cells are still those of `first`, so it stays the frame to compare with; only the
  // remembered cursor and colours no longer hold. Forget has to come before the next Frame, which
  // would otherwise build on them.
  writer.Forget();
  const TextScreen moved = MenuScreen(3);
  terminal.Apply(writer.Frame(&first, moved));
  ExpectShows(terminal, moved);
}

}  // namespace
}  // namespace tolvik
