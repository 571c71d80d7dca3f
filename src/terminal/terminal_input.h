#pragma once
// The input half of the terminal host: the key pump, which reads raw bytes
// and decodes them, the signals, and the suspension on Ctrl+Z or SIGTSTP,
// for which it hands the terminal back through the display.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "pc/key_event.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_display.h"
#include "terminal/terminal_host.h"
#include "terminal/terminal_signals.h"

namespace tolvik {

class TerminalInput {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TerminalInput(TerminalDisplay& display) : display_(display) {}
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  // Before the display takes the terminal over, so that a signal never finds
  // it raw without a handler to give it back.
  void TakeSignals() { signals_.emplace(); }
  // Once the display has loaded the terminal's entry: the decoder, with the
  // terminal's own key strings.
  void Start(const TerminalOptions& options, const std::string& term);
  void Close() noexcept { signals_.reset(); }
  // Before the terminal is given back: reads and drops the tail of a report
  // whose ESC was taken alone (or that was cut off), should it still be on
  // its way, byte by byte within the decoder's sequence wait, so that it
  // never reaches whatever reads the terminal next. What was read with it
  // and is no tail, text typed ahead, goes back into the terminal's input.
  void DiscardTail() noexcept;

  // Acts on the signals that have come: throws ProgramHalt for SIGTERM and
  // SIGHUP, notes a Ctrl+Break, suspends, redraws after a resume or resize.
  void HandleSignals();
  // Waits for input until `until` (or for ever), and decodes what came;
  // throws ProgramHalt when the terminal has gone.
  void Pump(std::optional<Clock::time_point> until);
  // Before a frame: takes the keys typed meanwhile, without waiting. A read
  // that took all there was a moment ago stands for that look.
  void TakeTyped();
  // Outside a key wait: Ctrl+C becomes the break flag, Ctrl+Z suspends.
  void TakeControlKeys();
  void Suspend();

  std::optional<KeyEvent> PopKey();
  bool HasKeys() const { return next_ < keys_.size(); }
  bool TakeBreak();  // the break flag, cleared

 private:
  TerminalDisplay& display_;
  int inFd_ = 0;
  std::optional<TerminalSignals> signals_;
  std::optional<KeyDecoder> decoder_;
  // The keys decoded and not yet taken, from keys_[next_] on; the room is
  // kept from key to key, so that a key allocates nothing.
  std::vector<KeyEvent> keys_;
  std::size_t next_ = 0;
  // When the last read took all that had been typed (it left room in the
  // buffer); empty after a read that filled it.
  std::optional<Clock::time_point> tookAll_;
  bool breakPending_ = false;
};

}  // namespace tolvik
