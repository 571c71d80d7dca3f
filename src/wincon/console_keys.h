#pragma once
// A key record of the Windows console (what ReadConsoleInputW gives as a
// KEY_EVENT_RECORD) as the PC keyboard BIOS queues the key. Pure, so that
// it is tested on every system; the numbers are the console's own.

#include <cstdint>
#include <optional>

#include "pc/key_event.h"

namespace tolvik::console {

// dwControlKeyState's bits.
inline constexpr std::uint32_t RightAlt = 0x0001;
inline constexpr std::uint32_t LeftAlt = 0x0002;
inline constexpr std::uint32_t RightCtrl = 0x0004;
inline constexpr std::uint32_t LeftCtrl = 0x0008;
inline constexpr std::uint32_t ShiftPressed = 0x0010;

// Virtual-key codes the mapping names.
namespace vk {
inline constexpr std::uint16_t Cancel = 0x03;  // Ctrl+Break
inline constexpr std::uint16_t Back = 0x08;
inline constexpr std::uint16_t Tab = 0x09;
inline constexpr std::uint16_t Return = 0x0D;
inline constexpr std::uint16_t Shift = 0x10;
inline constexpr std::uint16_t Control = 0x11;
inline constexpr std::uint16_t Menu = 0x12;  // Alt
inline constexpr std::uint16_t Escape = 0x1B;
inline constexpr std::uint16_t Prior = 0x21;
inline constexpr std::uint16_t Next = 0x22;
inline constexpr std::uint16_t End = 0x23;
inline constexpr std::uint16_t Home = 0x24;
inline constexpr std::uint16_t Left = 0x25;
inline constexpr std::uint16_t Up = 0x26;
inline constexpr std::uint16_t Right = 0x27;
inline constexpr std::uint16_t Down = 0x28;
inline constexpr std::uint16_t Insert = 0x2D;
inline constexpr std::uint16_t Delete = 0x2E;
inline constexpr std::uint16_t F1 = 0x70;
inline constexpr std::uint16_t F12 = 0x7B;
}  // namespace vk

struct ConsoleKey {
  bool Down = true;
  std::uint16_t VirtualKey = 0;
  std::uint16_t ScanCode = 0;  // the PC's own (set 1)
  char16_t Char = 0;           // UTF-16; 0 for a key without a character
  std::uint32_t ControlState = 0;
};

// The key as the BIOS codes it, nothing for a release, a lone Shift, Ctrl
// or Alt, or a key the PC has no code for. The F-keys and the cursor keys
// take their Shift, Ctrl and Alt forms; Alt with a character gives the
// PC's Alt key (Alt+X is 0, 2Dh); AltGr (Ctrl with the right Alt) types
// its character; a character above ASCII is its code page 437 byte; Ctrl+C
// and Ctrl+Break are the break.
std::optional<KeyEvent> ConsoleKeyEvent(const ConsoleKey& key);

}  // namespace tolvik::console
