/*
 * Type and Push queue scripted keys, WaitKey hands them out in order, and the tones, delays and
 * screens met on the way pile up for the test to inspect.
 */
#include "headless_host.h"

namespace tolvik {

void HeadlessHost::Type(std::string_view text) {
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      Push(EnterKey());
    } else {
      Push(CharKey(c));
    }
  }
}

KeyEvent HeadlessHost::WaitKey(const TextScreen& screen) {
  // Saved before the empty check, so the screen of a wait that throws is kept too.
  snapshots_.push_back(screen);
  if (keys_.empty()) throw KeysExhausted();
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

bool HeadlessHost::TakeBreak() {
  // Reading clears the flag: one RaiseBreak is reported once.
  const bool pending = breakPending_;
  breakPending_ = false;
  return pending;
}

void HeadlessHost::Tone(unsigned hz) {
  tones_.push_back(hz);
  if (hz == 440) ++beeps_;
}

void HeadlessHost::Delay(const TextScreen&, std::chrono::milliseconds ms) { totalDelay_ += ms; }

}  // namespace tolvik
