#include "terminal/frame_writer.h"

#include <stdexcept>
#include <utility>

namespace tolvik {

namespace {

// A run of unchanged cells at least this long is stepped over with a cursor
// move instead of being sent again.
constexpr int SkipAtLeast = 6;
// Blank tails shorter than this are sent as blanks.
constexpr int EraseAtLeast = 4;

void KeepShorter(std::string& best, std::string candidate) {
  if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

Glyph::Glyph(std::string_view bytes) {
  if (bytes.size() > bytes_.size()) throw std::length_error("a glyph of more than three bytes");
  bytes.copy(bytes_.data(), bytes.size());
  size_ = static_cast<std::uint8_t>(bytes.size());
}

FrameWriter::FrameWriter(FrameStrings strings, const GlyphTable& glyphs)
    : strings_(std::move(strings)), glyphs_(glyphs) {}

void FrameWriter::Forget() {
  color_.reset();
  row_ = col_ = -1;
}

void FrameWriter::Resize(int rows, int cols) {
  strings_.Rows = rows;
  strings_.Cols = cols;
  Forget();
}

void FrameWriter::MoveCursor(int row, int col) {
  if (row == row_ && col == col_) return;
  std::string best = strings_.MoveTo(row, col);
  if (row_ >= 0) {
    // col_ is -1 at the right margin, where only a carriage return is sure.
    if (col == 0 && row == row_) KeepShorter(best, "\r");
    if (col == 0 && row == row_ + 1) KeepShorter(best, "\r\n");
    if (col == 0 && strings_.MoveToRow) KeepShorter(best, "\r" + strings_.MoveToRow(row));
    if (col_ >= 0 && row == row_ && strings_.MoveToColumn) KeepShorter(best, strings_.MoveToColumn(col));
    if (col_ >= 0 && col == col_ && strings_.MoveToRow) KeepShorter(best, strings_.MoveToRow(row));
  }
  out_ += best;
  row_ = row;
  col_ = col;
}

void FrameWriter::SetColor(const TerminalColor& color) {
  if (color_ && *color_ == color) return;
  TerminalColor now = color_.value_or(TerminalColor{});
  // Attributes go off only all together.
  if (!color_ || (now.Bold && !color.Bold) || (now.Reverse && !color.Reverse) || (color.Fg < 0 && now.Fg >= 0) ||
      (color.Bg < 0 && now.Bg >= 0)) {
    out_ += strings_.Normal;
    now = TerminalColor{};
  }
  if (color.Bold && !now.Bold) out_ += strings_.Bold;
  if (color.Reverse && !now.Reverse) out_ += strings_.Reverse;
  if (color.Fg >= 0 && color.Fg != now.Fg) out_ += strings_.Foreground[color.Fg];
  if (color.Bg >= 0 && color.Bg != now.Bg) out_ += strings_.Background[color.Bg];
  color_ = color;
}

void FrameWriter::Put(const Cell& cell, int termRow, int col) {
  MoveCursor(termRow, col);
  SetColor(TerminalColorOf(cell.Attr, strings_.Colors));
  out_ += glyphs_[cell.Ch].View();
  Advance(col + 1);
}

// Past the last column the cursor waits at the margin, where only a carriage
// return is sure; a terminal that wraps at once has moved it to the next row,
// or has not if it only claims to, so its row is not known either.
void FrameWriter::Advance(int col) {
  if (col < strings_.Cols) {
    col_ = col;
    return;
  }
  col_ = -1;
  if (strings_.LastCellScrolls) row_ = -1;
}

// The last column's character is written in the column before it, then
// that column's own character is inserted there, which pushes the first
// into the last column without the wrap that writing it there would cause.
bool FrameWriter::PutLastCell(const TextScreen& next, int screenRow, int termRow) {
  const bool insertChar = !strings_.InsertChar.empty();
  if (!insertChar && (strings_.EnterInsert.empty() || strings_.ExitInsert.empty())) return false;
  const int before = strings_.Cols - 1;  // 1-based screen columns: before, before + 1
  Put(next.At(before + 1, screenRow), termRow, before - 1);
  MoveCursor(termRow, before - 1);
  const Cell& cell = next.At(before, screenRow);
  SetColor(TerminalColorOf(cell.Attr, strings_.Colors));
  if (insertChar) {
    out_ += strings_.InsertChar;
    out_ += glyphs_[cell.Ch].View();
  } else {
    out_ += strings_.EnterInsert;
    out_ += glyphs_[cell.Ch].View();
    out_ += strings_.ExitInsert;
  }
  Advance(before);
  return true;
}

void FrameWriter::DrawRow(const TextScreen& next, int screenRow, int termRow, int from, int to) {
  // The row's blank tail, all of one attribute, can be one erase.
  const Cell& last = next.At(ScreenCols, screenRow);
  int tail = ScreenCols + 1;
  if (last.Ch == ' ')
    while (tail > 1 && next.At(tail - 1, screenRow) == last) --tail;
  const TerminalColor tailColor = TerminalColorOf(last.Attr, strings_.Colors);
  // Erasing to the end of the line would colour the terminal's cells beside
  // the screen too; on a wider terminal only the tail's own cells are erased.
  const int tailLength = ScreenCols - tail + 1;
  std::string eraseTail;
  if (tail <= to && tailLength >= EraseAtLeast && !tailColor.Reverse &&
      (strings_.EraseUsesBackground || tailColor.Bg < 0)) {
    if (strings_.Cols == ScreenCols) eraseTail = strings_.EraseLine;
    if (eraseTail.empty() && strings_.EraseChars) eraseTail = strings_.EraseChars(tailLength);
  }
  const bool erase = !eraseTail.empty();
  int end = erase ? tail - 1 : to;
  // The bottom right cell of a terminal that wraps at once: drawn last, with
  // the one before it.
  bool lastCell = false;
  if (strings_.LastCellScrolls && termRow == strings_.Rows - 1 && end >= strings_.Cols) {
    lastCell = strings_.Cols >= 2;
    end = strings_.Cols - (lastCell ? 2 : 1);
  }
  for (int col = from; col <= end;) {
    const Cell& cell = next.At(col, screenRow);
    int run = 1;
    while (col + run <= end && next.At(col + run, screenRow) == cell) ++run;
    Put(cell, termRow, col - 1);
    // Only a glyph of one byte is repeated: some terminals repeat nothing else.
    if (run > 1 && strings_.RepeatLast && col_ >= 0 && glyphs_[cell.Ch].View().size() == 1) {
      const std::string repeat = strings_.RepeatLast(run - 1);
      if (!repeat.empty() && repeat.size() < glyphs_[cell.Ch].View().size() * static_cast<std::size_t>(run - 1)) {
        out_ += repeat;
        Advance(col - 1 + run);
        col += run;
        continue;
      }
    }
    ++col;
  }
  if (lastCell && !PutLastCell(next, screenRow, termRow)) {
    // No way to insert: the cell before the last is drawn, the last left out.
    Put(next.At(strings_.Cols - 1, screenRow), termRow, strings_.Cols - 2);
  }
  if (erase) {
    MoveCursor(termRow, tail - 1);
    SetColor(tailColor);
    out_ += eraseTail;
  }
}

const std::string& FrameWriter::Frame(const TextScreen* before, const TextScreen& next, int top, int count) {
  out_.clear();
  if (before == nullptr) {
    // Cleared in the terminal's own colours, as the area beside the screen stays.
    SetColor(TerminalColor{});
    out_ += strings_.Clear;
    row_ = col_ = 0;
  }
  for (int i = 0; i < count; ++i) {
    const int row = top + i;
    if (before == nullptr) {
      DrawRow(next, row, i, 1, ScreenCols);
      continue;
    }
    if (before->SameRow(next, row)) continue;
    // The changed stretches of the row, apart where a long unchanged run lies between.
    int col = 1;
    while (col <= ScreenCols) {
      while (col <= ScreenCols && before->At(col, row) == next.At(col, row)) ++col;
      if (col > ScreenCols) break;
      const int from = col;
      int to = col;
      for (int same = 0; col <= ScreenCols && same < SkipAtLeast; ++col) {
        if (before->At(col, row) == next.At(col, row)) {
          ++same;
        } else {
          same = 0;
          to = col;
        }
      }
      DrawRow(next, row, i, from, to);
    }
  }
  const int cursorRow = next.CursorRow - top;
  if (cursorRow >= 0 && cursorRow < count) MoveCursor(cursorRow, next.CursorCol - 1);
  return out_;
}

}  // namespace tolvik
