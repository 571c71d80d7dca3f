#pragma once
// The Host over a real terminal, composed of a display (terminal_display.h:
// the terminal's modes and terminfo entry, and the frames) and an input
// (terminal_input.h: the keys and the signals).
//
// The 80x25 screen is drawn at the terminal's top left on its normal screen
// (not the alternate one), so that what the program leaves there stays. The
// screen is sent only when the program waits, for a key or a delay, and a
// key wait first takes the keys already typed (a burst of keys draws one
// frame, not one a key); only the cells that changed are sent. Keys are
// read as raw bytes and decoded by KeyDecoder (a lone ESC is a key after
// `EscTimeout`, ESCDELAY's by default; a report read whole is never split,
// and the tail of one whose ESC was taken alone is dropped, at Close too,
// where text typed after it stays in the terminal's input).
// NO_COLOR set and not empty draws as on a terminal without colours. A
// terminal of 24 rows shows 24 of the 25 rows, following the cursor
// (TopRowShown in terminal_layout.h). A smaller one
// shows a short message instead, until it is resized: keys typed then are
// dropped, except Ctrl+C and ESC, which ends the program (ProgramHalt with
// exit code 0, the message cleared by Close).
//
// Signals while it waits (see terminal_signals.h): SIGINT is a Ctrl+Break
// (a Break event to a key wait, else a flag that TakeBreak reports); SIGTERM
// and SIGHUP, and a terminal that has gone away, make WaitKey or Delay throw
// ProgramHalt with exit code 128 + the signal number; Ctrl+Z (byte 26) and
// SIGTSTP restore the terminal and stop the process, and SIGCONT takes the
// terminal back and redraws; SIGWINCH redraws at the new size.

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "pc/host.h"

namespace tolvik {

// The terminal cannot be used: no terminal on the descriptors, a terminal
// type that the terminfo database does not know, or one that cannot place
// the cursor.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Well inside the 10 ms a lone ESC may take to act.
inline constexpr std::chrono::milliseconds DefaultEscTimeout{5};

struct TerminalOptions {
  int InFd = 0;
  int OutFd = 1;
  std::string TermName;  // empty: $TERM
  // Empty: ESCDELAY's, else DefaultEscTimeout.
  std::optional<std::chrono::milliseconds> EscTimeout;
};

class TerminalHost : public Host {
 public:
  // Takes over the terminal; throws TerminalUnavailable. One at a time.
  // The locale the environment names tells a UTF-8 terminal (Unicode
  // glyphs) from any other (ASCII stand-ins); see utf8_locale.h.
  explicit TerminalHost(const TerminalOptions& options = {});
  ~TerminalHost() override;  // Close()
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  KeyEvent WaitKey(const TextScreen& screen) override;
  std::optional<KeyEvent> WaitKeyUntil(const TextScreen& screen,
                                       std::chrono::steady_clock::time_point deadline) override;
  bool TakeBreak() override;
  void Tone(unsigned hz) override;  // the bell, once per tone
  void Delay(const TextScreen& screen, std::chrono::milliseconds ms) override;

  // Shows `finalScreen` (when given) as the program left it, then gives the
  // terminal back: its modes and cursor shape restored, the screen's text
  // left in place and the cursor on the row below it (RowAfterScreen), so
  // that whatever is printed next appears there. A second call does nothing.
  void Close(const TextScreen* finalScreen = nullptr) noexcept;
  bool IsOpen() const;

 private:
  std::optional<KeyEvent> NextKey(const TextScreen& screen, std::optional<std::chrono::steady_clock::time_point> until);
  struct State;
  std::unique_ptr<State> state_;
};

// Closes the open TerminalHost, if there is one, without a last drawing:
// for atexit and std::terminate paths. Safe to call at any time, and again.
void RestoreTerminal() noexcept;

}  // namespace tolvik
