/*
 * Waits for a key in two timed rounds and throws ProgramHalt when both run out. WaitKey first
 * shows the caller's screen for the idle time, then a copy that WithWarning has painted over.
 * IdleTimeOf turns a setting's text into the idle time.
 */
#include "shell/idle_logout.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/driver_mark.h"
#include "base/program_halt.h"

namespace tolvik {

namespace {

using Clock = std::chrono::steady_clock;

// White on red across the top three rows, the text on the middle one.
constexpr std::uint8_t WarningAttr = MakeAttr(15, 4);
constexpr int WarningRows = 3;
constexpr const char* IdleLogoutReport = "The login has ended: no key came in time.";

TextScreen WithWarning(const TextScreen& screen, const std::string& text) {
  TextScreen warned = screen;
  for (int row = 1; row <= WarningRows; ++row)
    for (int col = 1; col <= ScreenCols; ++col) warned.At(col, row) = Cell{' ', WarningAttr};
  // Centres the text, with columns counted from 1: on 80 columns, the 53 characters for 30 seconds
  // start at (80 - 53) / 2 + 1 = 14. A text too wide starts at 1 and is cut at the right edge.
  const int start = std::max(1, (ScreenCols - static_cast<int>(text.size())) / 2 + 1);
  for (std::size_t i = 0; i < text.size() && start + static_cast<int>(i) <= ScreenCols; ++i)
    warned.At(start + static_cast<int>(i), 2).Ch = static_cast<std::uint8_t>(text[i]);
  warned.Touch();
  return warned;
}

}  // namespace

std::string IdleWarningText(long seconds) {
  return "This login ends in " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds") +
         ". Press any key to stay.";
}

IdleLogoutHost::IdleLogoutHost(Host& inner, std::chrono::seconds idle)
    : inner_(inner), idle_(idle), warning_(std::min(idle, IdleWarningTime)) {}

KeyEvent IdleLogoutHost::WaitKey(const TextScreen& screen) {
  for (;;) {
    // The deadline is taken anew on each pass, so answering the warning starts the full idle time
    // again.
    if (std::optional<KeyEvent> key = inner_.WaitKeyUntil(screen, Clock::now() + idle_)) return *key;
    const TextScreen warned = WithWarning(screen, IdleWarningText(warning_.count()));
    // The key that answers the warning only brings the screen back.
    if (inner_.WaitKeyUntil(warned, Clock::now() + warning_)) continue;
    throw ProgramHalt{IdleLogoutExitCode, IdleLogoutReport};
  }
}

std::optional<std::chrono::seconds> IdleTimeOf(const char* setting) {
  if (setting == nullptr || *setting == '\0') return std::nullopt;
  const char* end = setting + std::strlen(setting);
  long seconds = 0;
  const auto [at, error] = std::from_chars(setting, end, seconds);
  // Text after the number, as in "90s", a value too large for long, zero and negatives all give
  // nothing.
  if (error != std::errc() || at != end || seconds <= 0) return std::nullopt;
  return std::chrono::seconds(seconds);
}

}  // namespace tolvik
