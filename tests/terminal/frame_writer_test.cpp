// The frame writer against a small model of an xterm-like terminal that
// carries out the strings it is given: whatever the frames, the terminal
// ends up showing the text screen, and the bytes stay few.

#include "terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tolvik {
namespace {

// The strings of the model terminal; colours are ESC [ 3n m / ESC [ 4n m for
// 0-7 and ESC [ 9n m / ESC [ 10n m for 8-15.
FrameStrings ModelStrings(int rows, int cols) {
  FrameStrings s;
  s.MoveTo = [](int row, int col) { return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H"; };
  s.MoveToRow = [](int row) { return "\x1b[" + std::to_string(row + 1) + "d"; };
  s.MoveToColumn = [](int col) { return "\x1b[" + std::to_string(col + 1) + "G"; };
  s.RepeatLast = [](int times) { return "\x1b[" + std::to_string(times) + "b"; };
  s.EraseChars = [](int count) { return "\x1b[" + std::to_string(count) + "X"; };
  s.Clear = "\x1b[H\x1b[2J";
  s.EraseLine = "\x1b[K";
  s.EraseUsesBackground = true;
  s.Normal = "\x1b[0m";
  s.Bold = "\x1b[1m";
  s.Reverse = "\x1b[7m";
  for (int c = 0; c < 16; ++c) {
    s.Foreground[c] = "\x1b[" + std::to_string(c < 8 ? 30 + c : 90 + c - 8) + "m";
    s.Background[c] = "\x1b[" + std::to_string(c < 8 ? 40 + c : 100 + c - 8) + "m";
  }
  s.Colors = 16;
  s.Rows = rows;
  s.Cols = cols;
  return s;
}

// Each code page 437 byte is sent as itself, except 1 and 2, which are sent
// as two-byte stand-ins, as UTF-8 glyphs are.
std::array<std::string, 256> ModelGlyphs() {
  std::array<std::string, 256> glyphs;
  for (int b = 0; b < 256; ++b) glyphs[b] = std::string(1, static_cast<char>(b));
  glyphs[1] = "\xC2\x81";
  glyphs[2] = "\xC2\x82";
  return glyphs;
}

struct ModelCell {
  std::string glyph = " ";
  int fg = -1;
  int bg = -1;
  friend bool operator==(const ModelCell&, const ModelCell&) = default;
};

class ModelTerminal {
 public:
  // `wrapsAtOnce`: writing the last column moves the cursor to the next
  // row's start at once (automatic margins without the pending wrap).
  ModelTerminal(int rows, int cols, bool wrapsAtOnce = false)
      : rows_(rows), cols_(cols), wrapsAtOnce_(wrapsAtOnce), cells_(rows, std::vector<ModelCell>(cols)) {}

  void Apply(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const char c = bytes[i];
      if (c == '\x1b') {
        ASSERT_EQ(bytes[i + 1], '[');
        std::size_t end = i + 2;
        while (end < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[end]))) ++end;
        Control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else if (c == '\r') {
        col_ = 0;
        ++i;
      } else if (c == '\n') {
        ASSERT_LT(row_, rows_ - 1) << "a line feed on the last row scrolls";
        ++row_;
        ++i;
      } else {
        const std::size_t length = (static_cast<unsigned char>(c) == 0xC2) ? 2 : 1;
        Print(bytes.substr(i, length));
        i += length;
      }
    }
  }
  const ModelCell& At(int row, int col) const { return cells_[row][col]; }
  int Row() const { return row_; }
  int Col() const { return col_; }
  int Printed() const { return printed_; }

 private:
  void Print(const std::string& glyph) {
    if (col_ >= cols_) {  // the pending wrap
      col_ = 0;
      ASSERT_LT(row_, rows_ - 1) << "a wrap on the last row scrolls";
      ++row_;
    }
    cells_[row_][col_] = ModelCell{glyph, fg_, bg_};
    last_ = glyph;
    ++col_;
    ++printed_;
    if (wrapsAtOnce_ && col_ >= cols_) {
      col_ = 0;
      ASSERT_LT(row_, rows_ - 1) << "a wrap on the last row scrolls";
      ++row_;
    }
  }
  void Control(const std::string& params, char final) {
    const int n = params.empty() ? 0 : std::atoi(params.c_str());
    switch (final) {
      case 'H':
        if (params.empty()) {
          row_ = col_ = 0;
        } else {
          row_ = n - 1;
          col_ = std::atoi(params.c_str() + params.find(';') + 1) - 1;
        }
        break;
      case 'd': row_ = n - 1; break;
      case 'G': col_ = n - 1; break;
      case 'b':
        for (int k = 0; k < n; ++k) Print(last_);
        break;
      case 'J':
        for (auto& row : cells_)
          for (ModelCell& cell : row) cell = ModelCell{" ", -1, bg_};
        break;
      case 'K':
        for (int c = col_; c < cols_; ++c) cells_[row_][c] = ModelCell{" ", -1, bg_};
        break;
      case 'X':
        for (int c = col_; c < cols_ && c < col_ + n; ++c) cells_[row_][c] = ModelCell{" ", -1, bg_};
        break;
      case 'm':
        if (n == 0) fg_ = bg_ = -1;
        if (n >= 30 && n < 38) fg_ = n - 30;
        if (n >= 90 && n < 98) fg_ = n - 90 + 8;
        if (n >= 40 && n < 48) bg_ = n - 40;
        if (n >= 100 && n < 108) bg_ = n - 100 + 8;
        break;
      default: FAIL() << "unexpected control " << final;
    }
  }

  int rows_, cols_;
  bool wrapsAtOnce_;
  std::vector<std::vector<ModelCell>> cells_;
  int row_ = 0, col_ = 0;
  int fg_ = -1, bg_ = -1;
  std::string last_ = " ";
  int printed_ = 0;
};

// Whether the model shows `screen` rows top.. on its rows 0.., blanks
// compared by background only.
void ExpectShows(const ModelTerminal& terminal, const TextScreen& screen, int top = 1, int count = ScreenRows) {
  const std::array<std::string, 256> glyphs = ModelGlyphs();
  for (int i = 0; i < count; ++i) {
    for (int col = 1; col <= ScreenCols; ++col) {
      const Cell& cell = screen.At(col, top + i);
      const TerminalColor color = TerminalColorOf(cell.Attr, 16);
      const ModelCell& shown = terminal.At(i, col - 1);
      ASSERT_EQ(shown.glyph, glyphs[cell.Ch]) << "row " << i << " col " << col;
      ASSERT_EQ(shown.bg, color.Bg) << "row " << i << " col " << col;
      if (cell.Ch != ' ') {
        ASSERT_EQ(shown.fg, color.Fg) << "row " << i << " col " << col;
      }
    }
  }
  const int cursorRow = screen.CursorRow - top;
  if (cursorRow >= 0 && cursorRow < count) {
    EXPECT_EQ(terminal.Row(), cursorRow);
    EXPECT_EQ(terminal.Col(), screen.CursorCol - 1);
  }
}

// A menu-like screen: a title, entries, blank tails, a frame line of one glyph.
TextScreen MenuScreen(int highlighted) {
  TextScreen screen;
  screen.Fill(MakeAttr(15, 0));
  const std::string title = "Main menu.";
  for (std::size_t i = 0; i < title.size(); ++i) screen.At(static_cast<int>(i) + 1, 1).Ch = title[i];
  for (int row = 2; row <= 24; ++row) {
    const std::string text = "Entry " + std::to_string(row - 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
      Cell& cell = screen.At(static_cast<int>(i) + 1, row);
      cell.Ch = static_cast<std::uint8_t>(text[i]);
      if (row == highlighted) cell.Attr = MakeAttr(14, 4);
    }
  }
  for (int col = 1; col <= ScreenCols; ++col) screen.At(col, 25) = Cell{1, MakeAttr(11, 1)};
  screen.CursorRow = highlighted;
  return screen;
}

TEST(FrameWriter, AFullFrameAndEachChangeShowTheScreen) {
  ModelTerminal terminal(25, 80);
  FrameWriter writer(ModelStrings(25, 80), ModelGlyphs());
  const TextScreen first = MenuScreen(2);
  const std::string full = writer.Frame(nullptr, first);
  terminal.Apply(full);
  ExpectShows(terminal, first);
  EXPECT_LT(full.size(), 400u) << "erase for the blank tails, repeat for the bottom row";

  const TextScreen moved = MenuScreen(3);
  const std::string move = writer.Frame(&first, moved);
  terminal.Apply(move);
  ExpectShows(terminal, moved);
  EXPECT_LT(move.size(), 40u) << ::testing::PrintToString(move);
  EXPECT_EQ(move.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(writer.Frame(&moved, moved), "") << "nothing when nothing changed";
}

TEST(FrameWriter, RandomChangesAlwaysLeaveTheScreenShown) {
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
      const int changes = static_cast<int>(random() % 60);
      for (int k = 0; k < changes; ++k) {
        const int row = 1 + static_cast<int>(random() % ScreenRows);
        const int col = 1 + static_cast<int>(random() % ScreenCols);
        const int length = 1 + static_cast<int>(random() % 30);
        const Cell cell{chars[random() % sizeof chars], attrs[random() % 4]};
        for (int c = col; c <= ScreenCols && c < col + length; ++c) next.At(c, row) = cell;
      }
      next.CursorRow = 1 + static_cast<int>(random() % ScreenRows);
      next.CursorCol = 1 + static_cast<int>(random() % ScreenCols);
      terminal.Apply(writer.Frame(&shown, next));
      ExpectShows(terminal, next);
      if (::testing::Test::HasFailure()) FAIL() << "frame " << frame << " on " << cols << " columns";
      shown = next;
    }
  }
}

TEST(FrameWriter, AWiderTerminalKeepsItsOwnCellsBesideTheScreen) {
  ModelTerminal terminal(25, 100);
  FrameWriter writer(ModelStrings(25, 100), ModelGlyphs());
  terminal.Apply(writer.Frame(nullptr, MenuScreen(2)));
  for (int row = 0; row < 25; ++row)
    for (int col = 80; col < 100; ++col) ASSERT_EQ(terminal.At(row, col), ModelCell{}) << row << "," << col;
}

TEST(FrameWriter, TheBottomRightCellIsLeftAloneWhereWritingItWouldScroll) {
  FrameStrings strings = ModelStrings(25, 80);
  strings.LastCellScrolls = true;
  strings.RepeatLast = nullptr;
  ModelTerminal terminal(25, 80);
  FrameWriter writer(std::move(strings), ModelGlyphs());
  terminal.Apply(writer.Frame(nullptr, MenuScreen(2)));
  EXPECT_EQ(terminal.At(24, 78).glyph, "\xC2\x81");
  EXPECT_EQ(terminal.At(24, 79).glyph, " ");
}

TEST(FrameWriter, WhereWritingTheLastColumnWrapsAtOnceTheNextRowIsStillReached) {
  FrameStrings strings = ModelStrings(25, 80);
  strings.LastCellScrolls = true;
  ModelTerminal terminal(25, 80, true);
  FrameWriter writer(std::move(strings), ModelGlyphs());
  TextScreen first = MenuScreen(2);
  for (int col = 1; col <= ScreenCols; ++col) first.At(col, 1).Ch = col % 2 == 0 ? 'a' : 'b';  // a full row
  terminal.Apply(writer.Frame(nullptr, first));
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
  writer.Forget();
  const TextScreen moved = MenuScreen(3);
  terminal.Apply(writer.Frame(&first, moved));
  ExpectShows(terminal, moved);
}

}  // namespace
}  // namespace tolvik
