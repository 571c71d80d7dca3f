#pragma once
// The output half of the terminal host: the terminal's modes and terminfo
// entry, colours, glyphs, cursor shapes and the terminal's size. Draws the 80x25
// screen at the top left of the normal screen, only the cells that changed;
// on a terminal of 24 rows the 24 of them that TopRowShown picks; on a
// smaller one a short message, which is cleared when the program ends there.

#include <termios.h>

#include <array>
#include <optional>
#include <string>

#include "pc/text_screen.h"
#include "terminal/frame_writer.h"
#include "terminal/pc_colors.h"
#include "terminal/terminal_host.h"

namespace tolvik {

class TerminalDisplay {
 public:
  TerminalDisplay() = default;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // Tells UTF-8 from the environment's locale and checks that the
  // descriptors are a terminal of a named type; gives that type. Throws
  // TerminalUnavailable.
  std::string Check(const TerminalOptions& options);
  // Loads the terminal's entry and sets its modes; throws
  // TerminalUnavailable, after which Cleanup gives everything back.
  void Start(const std::string& term);
  // Shows `finalScreen` (when given; its rows blank on black, or all of it,
  // cleared in the terminal's own colours), then gives the terminal back with
  // the cursor below the text and the attributes reset, and cleans up.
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
  void StartWriter();
  void EnterProgramModes();
  void RestoreModes();
  void ShowTooSmall();
  void ClearMessage();
  void ApplyCursorShape(CursorShape shape);
  void ResetCursorShape();
  void LeaveCursorBelowText();
  void LeaveInOwnColours(const TextScreen& finalScreen);

  int outFd_ = 1;
  int inFd_ = 0;
  bool open_ = false;
  bool ended_ = false;            // the modes have been given back
  std::optional<termios> saved_;  // the modes the terminal had
  termios programModes_{};        // raw: no echo, no signals, no flow control
  int rows_ = 0;
  int cols_ = 0;
  std::string cup_;       // checked, or the ANSI form where the entry's is unusable
  std::string keypadOn_;  // smkx: the keys send their declared strings
  std::string keypadOff_;
  std::string normal_;  // sgr0
  std::string clear_;
  std::string bell_;
  std::string bigCursorOn_;   // cvvis
  std::string cursorNormal_;  // cnorm

  bool utf8_ = false;
  int colors_ = 0;                     // 0 without colour, else 8 or 16
  std::optional<FrameWriter> writer_;  // every frame, one write each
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
