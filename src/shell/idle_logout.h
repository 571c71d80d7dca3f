#pragma once
// The idle logout of a locked login: a Host that stands in front of the
// real one and ends the program when no key has come for the idle time and
// then for the time of a warning on the top rows.

#include <chrono>
#include <optional>
#include <string>

#include "pc/host.h"

namespace tolvik {

inline constexpr std::chrono::seconds IdleWarningTime{30};

// The warning's text for a warning of `seconds`.
std::string IdleWarningText(long seconds);

class IdleLogoutHost : public Host {
 public:
  // The warning lasts IdleWarningTime, or `idle` itself when that is shorter.
  IdleLogoutHost(Host& inner, std::chrono::seconds idle);

  // After `idle` without a key the top rows show the warning; a key then
  // takes it away and is not acted on, and when none comes in the
  // warning's time the program ends (ProgramHalt with IdleLogoutExitCode).
  KeyEvent WaitKey(const TextScreen& screen) override;
  std::optional<KeyEvent> WaitKeyUntil(const TextScreen& screen,
                                       std::chrono::steady_clock::time_point deadline) override {
    return inner_.WaitKeyUntil(screen, deadline);
  }
  bool TakeBreak() override { return inner_.TakeBreak(); }
  void Tone(unsigned hz) override { inner_.Tone(hz); }
  void Delay(const TextScreen& screen, std::chrono::milliseconds ms) override { inner_.Delay(screen, ms); }

 private:
  Host& inner_;
  std::chrono::seconds idle_;
  std::chrono::seconds warning_;
};

// The idle time the loop driver gave a locked shell (base/driver_mark.h):
// nothing when it gave none, or none that is a whole number of seconds.
std::optional<std::chrono::seconds> IdleTimeOf(const char* setting);

}  // namespace tolvik
