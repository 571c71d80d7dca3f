#pragma once
// The PC keyboard as its BIOS queues keys: the character code and the scan
// code of each key of a US layout, alone and with Shift, Ctrl or Alt. The
// terminal host turns what a terminal reports into these, the Windows
// console host the console's key records.

#include <cstdint>
#include <optional>

#include "pc/key_event.h"

namespace tolvik {

// Keys without a character, as terminals report them by name.
enum class PcKey : std::uint8_t {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  BackTab,  // Shift+Tab, which terminals report as a key of its own
};

inline constexpr PcKey FunctionKey(int n) { return static_cast<PcKey>(static_cast<int>(PcKey::F1) + n - 1); }

struct Modifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// The modifier parameter of xterm-style reports: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
// Meta counts as Alt; a parameter below 2 means no modifier.
Modifiers ModifiersOfParameter(int parameter);

// A named key with modifiers, as the BIOS codes it: Alt wins over Ctrl, Ctrl
// over Shift, as on the PC; Shift leaves the cursor and editing keys alone.
KeyEvent PcKeyEvent(PcKey key, Modifiers mods);

// A byte below 128 as typed on its own: a printable character with the scan
// code of its key ('a' = 97, 1Eh), Enter, Tab, Backspace (8 and 127), Ctrl+
// letter (1-26 with the letter's scan code), Ctrl+C as a break. ESC (27) is
// for the caller to tell apart from a report and gives EscKey here.
KeyEvent AsciiKeyEvent(std::uint8_t byte);

// A byte below 128 typed with Alt: letters, digits and punctuation give a key
// without a character (Alt+x = 0, 2Dh); empty when the PC has no such key.
std::optional<KeyEvent> AltAsciiKeyEvent(std::uint8_t byte);

// A code page 437 character above 127, typed as such (the PC's Alt+digits way): no scan code.
inline constexpr KeyEvent NationalCharKey(std::uint8_t byte) { return KeyEvent{byte, 0, false}; }

// The Ctrl+Z key, which a terminal program takes as "suspend".
inline constexpr KeyEvent SuspendKey() { return KeyEvent{26, 0x2C, false}; }

}  // namespace tolvik
