#pragma once
// One key as the PC keyboard BIOS queues it: the character code (AL) and the
// scan code (AH). A key without a character has Ch 0.

#include <cstdint>

namespace tolvik {

struct KeyEvent {
  std::uint8_t Ch = 0;
  std::uint8_t Scan = 0;
  bool Break = false;  // Ctrl+Break (Ctrl+C in a terminal): no key, a request to stop
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Scan codes the program acts on, and the ones the terminal back end produces.
namespace scan {
inline constexpr std::uint8_t F1 = 59;      // F1..F10 are 59..68
inline constexpr std::uint8_t F10 = 68;
inline constexpr std::uint8_t Home = 71;
inline constexpr std::uint8_t Up = 72;
inline constexpr std::uint8_t PgUp = 73;
inline constexpr std::uint8_t Left = 75;
inline constexpr std::uint8_t Right = 77;
inline constexpr std::uint8_t End = 79;
inline constexpr std::uint8_t Down = 80;
inline constexpr std::uint8_t PgDn = 81;
inline constexpr std::uint8_t Ins = 82;
inline constexpr std::uint8_t Del = 83;
inline constexpr std::uint8_t ShiftF1 = 84;  // Shift+F1..F10 are 84..93
inline constexpr std::uint8_t CtrlF1 = 94;   // Ctrl+F1..F10 are 94..103
inline constexpr std::uint8_t AltF1 = 104;   // Alt+F1..F10 are 104..113
inline constexpr std::uint8_t Enter = 0x1C;
inline constexpr std::uint8_t Esc = 0x01;
inline constexpr std::uint8_t Backspace = 0x0E;
inline constexpr std::uint8_t Tab = 0x0F;
}  // namespace scan

// Keys as the keyboard delivers them.
inline constexpr KeyEvent CharKey(char c, std::uint8_t scanCode = 0) {
  return KeyEvent{static_cast<std::uint8_t>(c), scanCode, false};
}
inline constexpr KeyEvent ExtendedKey(std::uint8_t scanCode) { return KeyEvent{0, scanCode, false}; }
inline constexpr KeyEvent EnterKey() { return KeyEvent{13, scan::Enter, false}; }
inline constexpr KeyEvent EscKey() { return KeyEvent{27, scan::Esc, false}; }
inline constexpr KeyEvent BackspaceKey() { return KeyEvent{8, scan::Backspace, false}; }
inline constexpr KeyEvent TabKey() { return KeyEvent{9, scan::Tab, false}; }
inline constexpr KeyEvent FKey(int n) { return ExtendedKey(static_cast<std::uint8_t>(scan::F1 + n - 1)); }
inline constexpr KeyEvent BreakKey() { return KeyEvent{0, 0, true}; }

}  // namespace tolvik
