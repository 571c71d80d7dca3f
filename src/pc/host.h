#pragma once
// The one seam between the emulated PC and the machine it runs on. Above it
// the program sees screen memory, key events and DOS-style results; below it
// a real terminal or a headless script stands in. Every terminal, signal and
// timing call of the program is made by an implementation of this class.

#include <chrono>
#include <cstdint>
#include <optional>

#include "pc/key_event.h"
#include "pc/text_screen.h"

namespace tolvik {

class Host {
 public:
  virtual ~Host() = default;

  // Shows the screen, then waits for the next key. A Ctrl+Break arrives as
  // an event with Break set.
  virtual KeyEvent WaitKey(const TextScreen& screen) = 0;

  // As WaitKey, but gives up at `deadline` (on the monotonic clock):
  // nothing then. A host that cannot time a wait never gives up.
  virtual std::optional<KeyEvent> WaitKeyUntil(const TextScreen& screen,
                                               std::chrono::steady_clock::time_point deadline) {
    (void)deadline;
    return WaitKey(screen);
  }

  // True once after a Ctrl+Break that no key read has taken yet.
  virtual bool TakeBreak() = 0;

  // The speaker: a frequency in Hz, or 0 for silence.
  virtual void Tone(unsigned hz) = 0;

  // Shows the screen, then waits.
  virtual void Delay(const TextScreen& screen, std::chrono::milliseconds ms) = 0;
};

}  // namespace tolvik
