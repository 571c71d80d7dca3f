#pragma once
// The keys that terminals' reports name: the numbers of "ESC [ n ~", the
// finals of the application keypad, of the cursor keys and of rxvt's
// modified arrows. Tables only; the key decoder reads the reports.

#include <array>
#include <cstdint>
#include <optional>

#include "pc/pc_keyboard.h"

namespace tolvik::reportkeys {

// Keys of the "ESC [ n ~" reports (rxvt ends them in ^, $ or @ for its
// modifiers). Numbers 23 and 24 depend on the layout and are not listed.
struct TildeKey {
  int Number;
  PcKey Key;
  Modifiers Mods;
};
inline constexpr Modifiers Plain{};
inline constexpr Modifiers WithShift{true, false, false};
inline constexpr std::array<TildeKey, 26> TildeKeys = {{
    {1, PcKey::Home, Plain},  // VT220 Find, the Home key of tmux, screen and the Linux console
    {2, PcKey::Ins, Plain},     {3, PcKey::Del, Plain},     {4, PcKey::End, Plain},   // VT220 Select
    {5, PcKey::PgUp, Plain},    {6, PcKey::PgDn, Plain},    {7, PcKey::Home, Plain},  // rxvt
    {8, PcKey::End, Plain},                                                           // rxvt
    {11, PcKey::F1, Plain},                                                           // rxvt and old xterm
    {12, PcKey::F2, Plain},     {13, PcKey::F3, Plain},     {14, PcKey::F4, Plain},      {15, PcKey::F5, Plain},
    {17, PcKey::F6, Plain},     {18, PcKey::F7, Plain},     {19, PcKey::F8, Plain},      {20, PcKey::F9, Plain},
    {21, PcKey::F10, Plain},    {25, PcKey::F3, WithShift},  // VT220 F13-F20: Shift+F3-F10 where Shift+F1 is F11
    {26, PcKey::F4, WithShift}, {28, PcKey::F5, WithShift}, {29, PcKey::F6, WithShift},  {31, PcKey::F7, WithShift},
    {32, PcKey::F8, WithShift}, {33, PcKey::F9, WithShift}, {34, PcKey::F10, WithShift},
}};

// Application keypad reports "ESC O x": the character and the keypad key's scan code.
struct KeypadKey {
  char Final;
  char Ch;
  std::uint8_t Scan;
};
inline constexpr std::array<KeypadKey, 17> KeypadKeys = {{
    {'j', '*', 0x37},
    {'k', '+', 0x4E},
    {'l', ',', 0x33},
    {'m', '-', 0x4A},
    {'n', '.', 0x53},
    {'o', '/', 0x35},
    {'p', '0', 0x52},
    {'q', '1', 0x4F},
    {'r', '2', 0x50},
    {'s', '3', 0x51},
    {'t', '4', 0x4B},
    {'u', '5', 0x4C},
    {'v', '6', 0x4D},
    {'w', '7', 0x47},
    {'x', '8', 0x48},
    {'y', '9', 0x49},
    {'X', '=', 0x0D},
}};

inline std::optional<PcKey> CursorKeyOf(char final) {
  switch (final) {
    case 'A':
      return PcKey::Up;
    case 'B':
      return PcKey::Down;
    case 'C':
      return PcKey::Right;
    case 'D':
      return PcKey::Left;
    case 'H':
      return PcKey::Home;
    case 'F':
      return PcKey::End;
    case 'P':
      return PcKey::F1;
    case 'Q':
      return PcKey::F2;
    case 'R':
      return PcKey::F3;
    case 'S':
      return PcKey::F4;
    default:
      return std::nullopt;
  }
}

// rxvt's lower-case finals: Shift (after ESC [) or Ctrl (after ESC O) with an arrow.
inline std::optional<PcKey> RxvtArrowOf(char final) {
  switch (final) {
    case 'a':
      return PcKey::Up;
    case 'b':
      return PcKey::Down;
    case 'c':
      return PcKey::Right;
    case 'd':
      return PcKey::Left;
    default:
      return std::nullopt;
  }
}

}  // namespace tolvik::reportkeys
