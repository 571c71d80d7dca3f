/*
 * Turns one console key record into at most one BIOS key event, keeping no state between calls.
 * ConsoleKeyEvent drops releases and lone modifiers, then tries the break, the named keys and
 * BackTab, and last the character itself. The order matters: a key is coded by its character only
 * when no earlier case took it.
 */
#include "wincon/console_keys.h"

#include "base/cp437.h"
#include "pc/pc_keyboard.h"

namespace tolvik::console {

namespace {

// The F-keys are taken as one run of codes, so 72h gives FunctionKey(3).
std::optional<PcKey> NamedKey(std::uint16_t virtualKey) {
  if (virtualKey >= vk::F1 && virtualKey <= vk::F12) return FunctionKey(virtualKey - vk::F1 + 1);
  switch (virtualKey) {
    case vk::Up:
      return PcKey::Up;
    case vk::Down:
      return PcKey::Down;
    case vk::Left:
      return PcKey::Left;
    case vk::Right:
      return PcKey::Right;
    case vk::Home:
      return PcKey::Home;
    case vk::End:
      return PcKey::End;
    case vk::Prior:
      return PcKey::PgUp;
    case vk::Next:
      return PcKey::PgDn;
    case vk::Insert:
      return PcKey::Ins;
    case vk::Delete:
      return PcKey::Del;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<KeyEvent> ConsoleKeyEvent(const ConsoleKey& key) {
  if (!key.Down) return std::nullopt;
  if (key.VirtualKey == vk::Shift || key.VirtualKey == vk::Control || key.VirtualKey == vk::Menu) return std::nullopt;
  if (key.VirtualKey == vk::Cancel) return BreakKey();
  // Windows reports AltGr as left Ctrl with right Alt. Both modifiers are then cleared, or the
  // typed character would be coded as an Alt key.
  const bool altGr = (key.ControlState & RightAlt) != 0 && (key.ControlState & LeftCtrl) != 0;
  Modifiers mods;
  mods.Shift = (key.ControlState & ShiftPressed) != 0;
  mods.Ctrl = !altGr && (key.ControlState & (LeftCtrl | RightCtrl)) != 0;
  mods.Alt = !altGr && (key.ControlState & (LeftAlt | RightAlt)) != 0;
  // A number-pad digit without Num Lock gives its cursor key without a character.
  if (const std::optional<PcKey> named = NamedKey(key.VirtualKey); named && (key.Char == 0 || *named <= PcKey::F12))
    return PcKeyEvent(*named, mods);
  // Shift must stand alone here; with Ctrl or Alt the key goes on as character 9.
  if (key.VirtualKey == vk::Tab && mods.Shift && !mods.Ctrl && !mods.Alt) return PcKeyEvent(PcKey::BackTab, mods);
  char16_t ch = key.Char;
  // Some consoles (Wine's among them) give ESC, Enter, Tab and Backspace no character.
  if (ch == 0 && (key.VirtualKey == vk::Escape || key.VirtualKey == vk::Return || key.VirtualKey == vk::Tab ||
                  key.VirtualKey == vk::Back))
    ch = static_cast<char16_t>(key.VirtualKey);
  if (ch == 0) return std::nullopt;
  if (ch >= 0x80) {
    const std::optional<std::uint8_t> byte = UnicodeToCp437(ch);
    // A result below 80h is refused, since NationalCharKey is meant for the upper half alone.
    if (!byte || *byte < 0x80) return std::nullopt;
    return NationalCharKey(*byte);
  }
  const auto byte = static_cast<std::uint8_t>(ch);
  if (mods.Alt) return AltAsciiKeyEvent(byte);
  KeyEvent event = AsciiKeyEvent(byte);
  // A printable character keeps the scan code of the key it was typed on.
  if (byte >= 32 && byte < 127 && key.ScanCode != 0 && key.ScanCode < 0x80)
    event.Scan = static_cast<std::uint8_t>(key.ScanCode);
  return event;
}

}  // namespace tolvik::console
