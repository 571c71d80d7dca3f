#pragma once
// The output half of the terminal host: the curses library on the terminal,
// colours, glyphs, cursor shapes and the terminal's size. Draws the 80x25
// screen at the top left of the normal screen, only the cells that changed;
// on a terminal of 24 rows the 24 of them that TopRowShown picks; on a
// smaller one a short message, which is cleared when the program ends there.

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "screen/pc/text_screen.h"
#include "screen/terminal/pc_colors.h"
#include "screen/terminal/terminal_host.h"

struct screen;  // the curses library's SCREEN

namespace tolvik {

class TerminalDisplay {
 public:
  TerminalDisplay() = default;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // Sets LC_CTYPE from the environment and checks that the descriptors are
  // a terminal of a named type; gives that type. Throws TerminalUnavailable.
  std::string Check(const TerminalOptions& options);
  // Starts the library on the terminal; throws TerminalUnavailable, after
  // which Cleanup gives everything back.
  void Start(const std::string& term);
  // Shows `finalScreen` (when given), then gives the terminal back with the
  // cursor below the text, and cleans up.
  void Close(const TextScreen* finalScreen) noexcept;
  void Cleanup() noexcept;

  bool IsOpen() const { return open_; }
  bool Utf8() const { return utf8_; }
  bool TooSmall() const { return tooSmall_; }
  // A terminfo string capability as tigetstr gives it.
  const char* Capability(const char* name) const;

  void Present(const TextScreen& text);
  void Tone(unsigned hz);  // the bell, once per tone
  void Leave();            // hands the terminal over while the process is stopped
  void Resume();           // takes it back, and redraws all at the next Present
  void Resize();           // after SIGWINCH: the new size, and a full redraw

 private:
  void WriteOut(const std::string& bytes) const;
  void UpdateSize();
  void DrawCells(const TextScreen& text);
  void ShowTooSmall();
  void ClearMessage();
  void ApplyCursorShape(CursorShape shape);
  void ResetCursorShape();
  void LeaveCursorBelowText();
  short PairFor(const TerminalColor& color);

  int outFd_ = 1;
  int inFd_ = 0;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  ::screen* curses_ = nullptr;
  bool open_ = false;
  bool ended_ = false;  // endwin has run

  bool utf8_ = false;
  int colors_ = 0;  // 0 without colour, else 8 or 16
  std::array<std::array<short, 8>, 16> pairs_{};
  short nextPair_ = 1;
  std::array<wchar_t, 256> glyphs_{};
  unsigned tone_ = 0;

  bool tooSmall_ = false;
  bool messageShown_ = false;
  bool redrawAll_ = true;
  std::optional<TextScreen> drawn_;
  int top_ = 1;  // the screen row on the terminal's top row

  std::string setCursorStyle_;  // DECSCUSR with one parameter, or empty
  bool bigCursor_ = false;      // without it: cvvis for the block, cnorm for the normal cursor
  std::optional<CursorShape> startShape_;
  bool shapeChanged_ = false;  // the program has set a shape other than the one at start
  int appliedStyle_ = 0;       // 0: the terminal's own
};

}  // namespace tolvik
