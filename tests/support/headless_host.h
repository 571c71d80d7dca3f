#pragma once
// A Host with no terminal: keys come from a script, tones and delays are
// recorded, and a snapshot of the screen is kept at every key wait. When the
// script has run out and the program waits for a key, WaitKey throws
// KeysExhausted, so that a test fails at once instead of hanging.

#include <chrono>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "pc/host.h"

namespace tolvik {

struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("the scripted keys ran out while the program waited for a key") {}
};

class HeadlessHost : public Host {
 public:
  HeadlessHost() = default;
  explicit HeadlessHost(std::initializer_list<KeyEvent> keys) : keys_(keys) {}

  void Push(KeyEvent key) { keys_.push_back(key); }
  void Push(std::initializer_list<KeyEvent> keys) { keys_.insert(keys_.end(), keys); }
  void Type(std::string_view text);            // one key per character
  void RaiseBreak() { breakPending_ = true; }  // as a SIGINT would
  std::size_t KeysLeft() const { return keys_.size(); }

  KeyEvent WaitKey(const TextScreen& screen) override;
  bool TakeBreak() override;
  void Tone(unsigned hz) override;
  void Delay(const TextScreen& screen, std::chrono::milliseconds ms) override;

  // Tones switched on at 440 Hz: the warning beeps and bells.
  int Beeps() const { return beeps_; }
  void ResetBeeps() { beeps_ = 0; }
  const std::vector<unsigned>& Tones() const { return tones_; }
  std::chrono::milliseconds TotalDelay() const { return totalDelay_; }
  // The screen as it stood at each key wait, in order.
  const std::vector<TextScreen>& Snapshots() const { return snapshots_; }

 private:
  std::deque<KeyEvent> keys_;
  bool breakPending_ = false;
  int beeps_ = 0;
  std::vector<unsigned> tones_;
  std::chrono::milliseconds totalDelay_{0};
  std::vector<TextScreen> snapshots_;
};

}  // namespace tolvik
