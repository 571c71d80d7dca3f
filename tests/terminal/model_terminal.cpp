/*
 * Stands in for a terminal: it supplies the strings and glyphs the frame writer works with,
 * carries out the bytes that come back on a grid of cells, and compares the grid with a text
 * screen. Apply splits the bytes into controls and glyphs, which Control and Print turn into
 * changes of the cursor, the colours and the cells. What ModelStrings can produce and what Control
 * understands have to match, since an unknown control fails the test. The ASSERTs leave only the
 * function they stand in, so a caller carries on after a failure.
 */
#include "model_terminal.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

namespace tolvik::testing {

FrameStrings ModelStrings(int rows, int cols) {
  FrameStrings s;
  // The writer counts rows and columns from 0 and the terminal from 1: row 24, column 0 becomes
  // "\x1b[25;1H".
  s.MoveTo = [](int row, int col) { return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H"; };
  s.MoveToRow = [](int row) { return "\x1b[" + std::to_string(row + 1) + "d"; };
  s.MoveToColumn = [](int col) { return "\x1b[" + std::to_string(col + 1) + "G"; };
  s.RepeatLast = [](int times) { return "\x1b[" + std::to_string(times) + "b"; };
  s.EraseChars = [](int count) { return "\x1b[" + std::to_string(count) + "X"; };
  s.Clear = "\x1b[H\x1b[2J";
  s.EraseLine = "\x1b[K";
  // This has to agree with Control, where the erasing cases fill cells with the current
  // background.
  s.EraseUsesBackground = true;
  s.Normal = "\x1b[0m";
  s.Bold = "\x1b[1m";
  s.Reverse = "\x1b[7m";
  for (int c = 0; c < 16; ++c) {
    // Colours 0 to 7 are 30 to 37 and the bright ones 90 to 97, so 14 gives 96; backgrounds lie
    // ten higher.
    s.Foreground[c] = "\x1b[" + std::to_string(c < 8 ? 30 + c : 90 + c - 8) + "m";
    s.Background[c] = "\x1b[" + std::to_string(c < 8 ? 40 + c : 100 + c - 8) + "m";
  }
  s.Colors = 16;
  s.Rows = rows;
  s.Cols = cols;
  return s;
}

GlyphTable ModelGlyphs() {
  GlyphTable glyphs;
  // Each byte stands for itself, apart from characters 1 and 2 below, which get two bytes so that
  // glyphs longer than one byte are covered too.
  for (int b = 0; b < 256; ++b) glyphs[b] = Glyph(std::string(1, static_cast<char>(b)));
  glyphs[1] = Glyph("\xC2\x81");
  glyphs[2] = Glyph("\xC2\x82");
  return glyphs;
}

ModelTerminal::ModelTerminal(int rows, int cols, ModelKind kind)
    : rows_(rows), cols_(cols), kind_(kind), cells_(rows, std::vector<ModelCell>(cols)) {}

void ModelTerminal::Apply(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const char c = bytes[i];
    if (c == '\x1b') {
      ASSERT_EQ(bytes[i + 1], '[');
      // The final byte is the first letter or @, which isalpha does not cover. "\x1b[25;1H" is
      // split into "25;1" and H.
      std::size_t end = i + 2;
      while (end < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[end])) && bytes[end] != '@') ++end;
      Control(bytes.substr(i + 2, end - i - 2), bytes[end]);
      i = end + 1;
    } else if (c == '\r') {
      col_ = 0;
      ++i;
    } else if (c == '\n') {
      // The model does not scroll: a line feed on the last row fails the test. Above it the column
      // is kept.
      ASSERT_LT(row_, rows_ - 1) << "a line feed on the last row scrolls";
      ++row_;
      ++i;
    } else {
      ASSERT_NE(c, '\0') << "no padding";
      // C2 is the only lead byte that ModelGlyphs uses for its two-byte glyphs; any other byte is
      // a glyph by itself.
      const std::size_t length = (static_cast<unsigned char>(c) == 0xC2) ? 2 : 1;
      Print(bytes.substr(i, length));
      i += length;
    }
  }
}

void ModelTerminal::Print(const std::string& glyph) {
  // After the last column the cursor rests at cols_, and only the next glyph moves it down. So the
  // bottom right cell can be filled without a scroll.
  if (col_ >= cols_) {  // the pending wrap
    col_ = 0;
    ASSERT_LT(row_, rows_ - 1) << "a wrap on the last row scrolls";
    ++row_;
  }
  // Room has to be made before the cell is written, or the glyph already there would be lost.
  if (insertMode_) Insert(1);
  cells_[row_][col_] = ModelCell{glyph, fg_, bg_};
  last_ = glyph;
  ++col_;
  // This kind of terminal moves on at once, so filling the bottom right cell is already a failure.
  if (kind_.WrapsAtOnce && col_ >= cols_) {
    col_ = 0;
    ASSERT_LT(row_, rows_ - 1) << "a wrap on the last row scrolls";
    ++row_;
  }
}

// The cells from the cursor on move right by `count`; those pushed past the
// margin are lost. The cursor stays.
void ModelTerminal::Insert(int count) {
  std::vector<ModelCell>& row = cells_[row_];
  // Going from right to left reads each cell before it is overwritten. With 80 columns, the cursor
  // at 77 and a count of 2, cell 79 takes the old 77, while 78 and 77 become blank.
  for (int c = cols_ - 1; c >= col_; --c) row[c] = c - count >= col_ ? row[c - count] : ModelCell{" ", -1, bg_};
}

void ModelTerminal::Control(const std::string& params, char final) {
  // atoi stops at the semicolon, so this is the first parameter only: 25 for "25;1".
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
    case 'd':
      row_ = n - 1;
      break;
    case 'G':
      col_ = n - 1;
      break;
    case 'b': {
      ASSERT_NE(kind_.Repeats, ModelKind::Repeat::None) << "this terminal has no repeat";
      const bool ascii = last_.size() == 1 && static_cast<unsigned char>(last_[0]) < 0x80;
      // Such a terminal ignores a repeat after a glyph outside ASCII. A writer that relied on it
      // would leave cells unwritten, which ExpectShows then finds.
      if (kind_.Repeats == ModelKind::Repeat::AfterAscii && !ascii) break;
      // Going through Print gives repeated glyphs the same wrapping and colours as written ones.
      for (int k = 0; k < n; ++k) Print(last_);
      break;
    }
    case '@':
      ASSERT_TRUE(kind_.Inserts) << "this terminal cannot insert";
      Insert(n == 0 ? 1 : n);
      break;
    case 'h':
    case 'l':
      ASSERT_TRUE(kind_.Inserts && params == "4") << "unexpected mode " << params;
      insertMode_ = final == 'h';
      break;
    case 'J':
      for (auto& row : cells_)
        for (ModelCell& cell : row) cell = ModelCell{" ", -1, bg_};
      break;
    case 'K':
      // Reaches to the terminal's own margin, beyond the text screen where the terminal is wider.
      // The cursor stays.
      for (int c = col_; c < cols_; ++c) cells_[row_][c] = ModelCell{" ", -1, bg_};
      break;
    case 'X':
      for (int c = col_; c < cols_ && c < col_ + n; ++c) cells_[row_][c] = ModelCell{" ", -1, bg_};
      break;
    case 'm':
      // -1 stands for the terminal's own colours. Bold and reverse, 1 and 7, pass through here
      // without a trace, so ExpectShows cannot tell whether they were sent.
      if (n == 0) fg_ = bg_ = -1;
      if (n >= 30 && n < 38) fg_ = n - 30;
      if (n >= 90 && n < 98) fg_ = n - 90 + 8;
      if (n >= 40 && n < 48) bg_ = n - 40;
      if (n >= 100 && n < 108) bg_ = n - 100 + 8;
      break;
    default:
      FAIL() << "unexpected control " << final;
  }
}

void ExpectShows(const ModelTerminal& terminal, const TextScreen& screen, int top, int count, bool bottomRight) {
  const GlyphTable glyphs = ModelGlyphs();
  for (int i = 0; i < count; ++i) {
    for (int col = 1; col <= ScreenCols; ++col) {
      // Lets a caller leave out the corner cell of the last compared row.
      if (!bottomRight && i == count - 1 && col == ScreenCols) continue;
      const Cell& cell = screen.At(col, top + i);
      const TerminalColor color = TerminalColorOf(cell.Attr, 16);
      const ModelCell& shown = terminal.At(i, col - 1);
      ASSERT_EQ(shown.glyph, glyphs[cell.Ch].View()) << "row " << i << " col " << col;
      ASSERT_EQ(shown.bg, color.Bg) << "row " << i << " col " << col;
      // A blank shows no foreground, so the writer may leave any there and save a colour change.
      if (cell.Ch != ' ') {
        ASSERT_EQ(shown.fg, color.Fg) << "row " << i << " col " << col;
      }
    }
  }
  const int cursorRow = screen.CursorRow - top;
  // A cursor outside the window of rows is not compared, as the terminal has no place for it.
  if (cursorRow >= 0 && cursorRow < count) {
    EXPECT_EQ(terminal.Row(), cursorRow);
    EXPECT_EQ(terminal.Col(), screen.CursorCol - 1);
  }
}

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
      // Only the letters of the entry are highlighted, not the blanks after them, so moving the
      // highlight changes few cells.
      if (row == highlighted) cell.Attr = MakeAttr(14, 4);
    }
  }
  // A full row of one two-byte glyph gives the writer a long run to repeat and something to put in
  // the bottom right cell.
  for (int col = 1; col <= ScreenCols; ++col) screen.At(col, 25) = Cell{1, MakeAttr(11, 1)};
  screen.CursorRow = highlighted;
  return screen;
}

}  // namespace tolvik::testing
