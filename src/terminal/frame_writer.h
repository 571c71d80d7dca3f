#pragma once
// The bytes that bring the terminal from one frame of the text screen to
// the next, made from the terminal's own strings: only the cells that
// changed, the shortest cursor moves, erase-to-end-of-line for blank tails
// and the repeat string for runs of one cell sent as one byte (tmux before
// 3.5 repeats nothing else), and colour changes only where the colour
// changes. One frame is one string, for one write.
//
// On a terminal that wraps as soon as the last column is written, the
// bottom right cell is drawn without scrolling: its character goes into the
// column before it, and the character of that column is inserted in front
// of it, which pushes it into place; without a way to insert, it is left
// out.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "pc/text_screen.h"
#include "terminal/pc_colors.h"

namespace tolvik {

// What the writer needs of the terminal, expanded and ready to send. An
// empty string or function: the terminal has no such thing.
struct FrameStrings {
  std::function<std::string(int row, int col)> MoveTo;  // 0-based; required
  std::function<std::string(int row)> MoveToRow;        // the column stays
  std::function<std::string(int col)> MoveToColumn;     // the row stays
  std::function<std::string(int times)> RepeatLast;     // the character just sent, `times` more
  std::string Clear;                                    // the whole screen blank, the cursor home
  std::string EraseLine;                                // from the cursor to the end of the line
  std::function<std::string(int count)> EraseChars;     // `count` cells from the cursor, which stays
  bool EraseUsesBackground = false;                     // erasing fills with the current background
  std::string Normal;                                   // all attributes off
  std::string Bold;
  std::string Reverse;
  std::array<std::string, 16> Foreground;  // by terminal colour number; empty without colour
  std::array<std::string, 16> Background;
  int Colors = 0;         // as TerminalColorOf takes it
  int Cols = ScreenCols;  // the terminal's size
  int Rows = ScreenRows;
  // Writing the last column wraps at once (automatic margins without the
  // pending wrap), so that writing the bottom right cell scrolls the screen.
  bool LastCellScrolls = false;
  // One blank inserted at the cursor, which stays (ich1, or ich of 1); else
  // insert mode on and off (smir, rmir).
  std::string InsertChar;
  std::string EnterInsert;
  std::string ExitInsert;
};

// The bytes sent for one code page 437 character, kept in place: its UTF-8
// glyph (every one lies in the Basic Multilingual Plane, so three bytes at
// most) or its ASCII stand-in.
class Glyph {
 public:
  Glyph() = default;
  explicit Glyph(std::string_view bytes);  // more than three bytes: std::length_error
  std::string_view View() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 3> bytes_{};
  std::uint8_t size_ = 0;
};

// A glyph for each byte.
using GlyphTable = std::array<Glyph, 256>;

class FrameWriter {
 public:
  FrameWriter(FrameStrings strings, const GlyphTable& glyphs);

  // The bytes from `before` (what the terminal shows; none: unknown, so the
  // screen is cleared and drawn in full) to `next`, ending with the cursor
  // at next's cursor. Rows top .. top + count - 1 of the text screen are
  // shown on the terminal's rows from its first. The bytes are the writer's
  // own buffer, kept from frame to frame so that a frame allocates nothing,
  // and good until the next frame.
  const std::string& Frame(const TextScreen* before, const TextScreen& next, int top = 1, int count = ScreenRows);

  // Something else has written to the terminal: its cursor and attributes
  // are no longer known.
  void Forget();
  // The terminal's size changed.
  void Resize(int rows, int cols);

 private:
  void MoveCursor(int row, int col);
  void SetColor(const TerminalColor& color);
  void DrawRow(const TextScreen& next, int screenRow, int termRow, int from, int to);
  void Put(const Cell& cell, int termRow, int col);
  bool PutLastCell(const TextScreen& next, int screenRow, int termRow);
  void Advance(int col);  // the cursor after a write that ends before `col`

  FrameStrings strings_;
  GlyphTable glyphs_;
  std::string out_;
  std::optional<TerminalColor> color_;  // what the terminal's attributes are
  int row_ = -1;                        // the terminal's cursor, -1 when unknown
  int col_ = -1;
};

}  // namespace tolvik
