#pragma once
// The 80x25 colour text screen: what the video memory of the PC holds, and
// the hardware cursor. Everything that is shown lives here; the terminal
// back end and the tests only read it.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace tolvik {

inline constexpr int ScreenCols = 80;
inline constexpr int ScreenRows = 25;

// Attribute byte: text colour 0-15 in the low nibble, background 0-7 above it.
inline constexpr std::uint8_t MakeAttr(std::uint8_t fg, std::uint8_t bg) {
  return static_cast<std::uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4));
}
inline constexpr std::uint8_t AttrFg(std::uint8_t attr) { return attr & 0x0F; }
inline constexpr std::uint8_t AttrBg(std::uint8_t attr) { return (attr >> 4) & 0x07; }

struct Cell {
  std::uint8_t Ch = ' ';               // code page 437
  std::uint8_t Attr = MakeAttr(7, 0);  // light grey on black, as at power-on
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorShape {
  std::uint8_t Start = 6;  // scan lines from the top of the character cell
  std::uint8_t End = 7;
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

class TextScreen {
 public:
  // Columns and rows are 1-based throughout.
  Cell& At(int col, int row) { return cells_[row - 1][col - 1]; }
  const Cell& At(int col, int row) const { return cells_[row - 1][col - 1]; }
  static bool OnScreen(int col, int row) { return col >= 1 && col <= ScreenCols && row >= 1 && row <= ScreenRows; }

  void Fill(std::uint8_t attr);  // blanks everywhere
  void FillRow(int row, int fromCol, std::uint8_t attr);
  void ScrollUp(std::uint8_t attr);  // row 1 is lost, row 25 blank

  // Row text with trailing blanks removed, for tests and messages.
  std::string RowText(int row) const;
  // Whether `row` holds the same cells here and in `other`, compared as bytes.
  bool SameRow(const TextScreen& other, int row) const {
    static_assert(sizeof(Cell) == 2, "a row of cells compares as bytes");
    return std::memcmp(cells_[row - 1].data(), other.cells_[row - 1].data(), sizeof(Cell) * ScreenCols) == 0;
  }

  int CursorCol = 1;
  int CursorRow = 1;
  CursorShape Shape;

  // Bumped by FillRow and by the console, the teletype and the BIOS when
  // they draw (not by writes through At), so that a test can tell that
  // nothing was drawn; the terminal compares the cells themselves.
  std::uint64_t Generation = 0;
  void Touch() { ++Generation; }

 private:
  std::array<std::array<Cell, ScreenCols>, ScreenRows> cells_{};
};

}  // namespace tolvik
