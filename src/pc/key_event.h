#pragma once
// One key as the PC keyboard BIOS queues it: the character code (AL) and the
// scan code (AH). A key without a character has Ch 0.

#include <cstdint>

#include "pc/key_codes.h"

namespace tolvik {

struct KeyEvent {
  std::uint8_t Ch = 0;
  std::uint8_t Scan = 0;
  bool Break = false;  // Ctrl+Break (Ctrl+C in a terminal): no key, a request to stop
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Keys as the keyboard delivers them.
inline constexpr KeyEvent CharKey(char c, std::uint8_t scanCode = 0) {
  return KeyEvent{static_cast<std::uint8_t>(c), scanCode, false};
}
inline constexpr KeyEvent ExtendedKey(std::uint8_t scanCode) { return KeyEvent{0, scanCode, false}; }
inline constexpr KeyEvent EnterKey() { return KeyEvent{chr::Enter, scan::Enter, false}; }
inline constexpr KeyEvent EscKey() { return KeyEvent{chr::Esc, scan::Esc, false}; }
inline constexpr KeyEvent BackspaceKey() { return KeyEvent{chr::Backspace, scan::Backspace, false}; }
inline constexpr KeyEvent TabKey() { return KeyEvent{chr::Tab, scan::Tab, false}; }
inline constexpr KeyEvent FKey(int n) { return ExtendedKey(static_cast<std::uint8_t>(scan::F1 + n - 1)); }
inline constexpr KeyEvent BreakKey() { return KeyEvent{0, 0, true}; }

}  // namespace tolvik
