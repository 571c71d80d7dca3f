#pragma once
// A small model of a terminal for the frame writer's tests: it carries out
// the strings the writer sends (CSI moves, erases, colours, repeat, insert)
// as a terminal of a given kind would, and fails the test on anything that
// would scroll the screen or that the kind does not understand.

#include <array>
#include <string>
#include <vector>

#include "pc/text_screen.h"
#include "terminal/frame_writer.h"

namespace tolvik::testing {

// How the modelled terminal differs from an xterm.
struct ModelKind {
  // Writing the last column moves the cursor to the next row's start at once
  // (automatic margins without the pending wrap).
  bool WrapsAtOnce = false;
  enum class Repeat { Any, AfterAscii, None };
  Repeat Repeats = Repeat::Any;  // AfterAscii: repeats nothing after a glyph beyond ASCII, as tmux 3.3a
  bool Inserts = true;           // CSI n @ and insert mode, CSI 4 h / l
};

// The strings of an xterm-like terminal; colours are ESC [ 3n m / ESC [ 4n m
// for 0-7 and ESC [ 9n m / ESC [ 10n m for 8-15.
FrameStrings ModelStrings(int rows, int cols);

// Each code page 437 byte is sent as itself, except 1 and 2, which are sent
// as two-byte stand-ins, as UTF-8 glyphs are.
GlyphTable ModelGlyphs();

struct ModelCell {
  std::string glyph = " ";
  int fg = -1;
  int bg = -1;
  friend bool operator==(const ModelCell&, const ModelCell&) = default;
};

class ModelTerminal {
 public:
  ModelTerminal(int rows, int cols, ModelKind kind = {});

  void Apply(const std::string& bytes);
  const ModelCell& At(int row, int col) const { return cells_[row][col]; }
  int Row() const { return row_; }
  int Col() const { return col_; }

 private:
  void Print(const std::string& glyph);
  void Control(const std::string& params, char final);
  void Insert(int count);

  int rows_, cols_;
  ModelKind kind_;
  std::vector<std::vector<ModelCell>> cells_;
  int row_ = 0, col_ = 0;
  int fg_ = -1, bg_ = -1;
  bool insertMode_ = false;
  std::string last_ = " ";
};

// Whether the model shows `screen` rows top.. on its rows 0.., blanks
// compared by background only; `bottomRight` false: that cell is not checked.
void ExpectShows(const ModelTerminal& terminal, const TextScreen& screen, int top = 1, int count = ScreenRows,
                 bool bottomRight = true);

// A menu-like screen: a title, entries, blank tails, a bottom row of one
// two-byte glyph.
TextScreen MenuScreen(int highlighted);

}  // namespace tolvik::testing
