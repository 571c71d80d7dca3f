#pragma once
// What the key decoder's tables share: the key lists, the clock's start and
// the PC's codes of the keys they expect.

#include <chrono>
#include <cstdint>
#include <vector>

#include "key_print.h"
#include "pc/key_event.h"
#include "terminal/key_decoder.h"

namespace tolvik {

using Keys = std::vector<KeyEvent>;
inline const KeyDecoder::Clock::time_point T0{};

constexpr KeyEvent Ext(int scanCode) { return ExtendedKey(static_cast<std::uint8_t>(scanCode)); }
constexpr KeyEvent Ch(int ch, int scanCode) {
  return KeyEvent{static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(scanCode), false};
}

}  // namespace tolvik
