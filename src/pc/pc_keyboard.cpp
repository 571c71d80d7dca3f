#include "pc/pc_keyboard.h"

#include <array>

namespace tolvik {

namespace {

// Scan codes of the printable ASCII characters (32-126) on a US keyboard; a
// shifted character has the scan code of its key.
constexpr std::array<std::uint8_t, 95> AsciiScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  // space ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0 1 2 3 4 5 6 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A B C D E F G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H I J K L M N O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P Q R S T U V W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a b c d e f g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h i j k l m n o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p q r s t u v w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // x y z { | } ~
};

std::uint8_t ScanOf(std::uint8_t ch) { return AsciiScan[ch - 32]; }

struct EditingCodes {
  std::uint8_t Plain, Ctrl, Alt;
};

// Cursor and editing keys: the enhanced keyboard's codes; Shift gives the plain one.
// In PcKey's order.
constexpr std::array<EditingCodes, 10> Editing = {{
    {scan::Up, 0x8D, 0x98},
    {scan::Down, 0x91, 0xA0},
    {scan::Left, 0x73, 0x9B},
    {scan::Right, 0x74, 0x9D},
    {scan::Home, 0x77, 0x97},
    {scan::End, 0x75, 0x9F},
    {scan::PgUp, 0x84, 0x99},
    {scan::PgDn, 0x76, 0xA1},
    {scan::Ins, 0x92, 0xA2},
    {scan::Del, 0x93, 0xA3},
}};

std::uint8_t FunctionCode(int n, Modifiers mods) {
  if (n <= 10) {
    const int base = mods.Alt ? scan::AltF1 : mods.Ctrl ? scan::CtrlF1 : mods.Shift ? scan::ShiftF1 : scan::F1;
    return static_cast<std::uint8_t>(base + n - 1);
  }
  // F11 and F12 came with the enhanced keyboard, their codes after the others.
  const int base = mods.Alt ? 0x8B : mods.Ctrl ? 0x89 : mods.Shift ? 0x87 : 0x85;
  return static_cast<std::uint8_t>(base + n - 11);
}

}  // namespace

Modifiers ModifiersOfParameter(int parameter) {
  if (parameter < 2) return {};
  const int bits = parameter - 1;
  return Modifiers{(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0 || (bits & 8) != 0};
}

KeyEvent PcKeyEvent(PcKey key, Modifiers mods) {
  const int index = static_cast<int>(key);
  if (key <= PcKey::F12) return ExtendedKey(FunctionCode(index + 1, mods));
  if (key == PcKey::BackTab) return ExtendedKey(scan::Tab);
  const EditingCodes& codes = Editing[index - static_cast<int>(PcKey::Up)];
  return ExtendedKey(mods.Alt ? codes.Alt : mods.Ctrl ? codes.Ctrl : codes.Plain);
}

KeyEvent AsciiKeyEvent(std::uint8_t byte) {
  switch (byte) {
    case 0:
      return ExtendedKey(0x03);  // Ctrl+@ (Ctrl+2 on the PC)
    case chr::CtrlC:
      return BreakKey();
    case chr::Backspace:
    case chr::Delete:
      return BackspaceKey();  // terminals send either for Backspace
    case chr::Tab:
      return TabKey();
    case chr::LineFeed:
      return KeyEvent{chr::LineFeed, 0x24, false};  // Ctrl+J
    case chr::Enter:
      return EnterKey();
    case chr::Esc:
      return EscKey();
    case 28:
      return KeyEvent{28, 0x2B, false};  // Ctrl+Backslash
    case 29:
      return KeyEvent{29, 0x1B, false};  // Ctrl+]
    case 30:
      return KeyEvent{30, 0x07, false};  // Ctrl+^ (Ctrl+6)
    case 31:
      return KeyEvent{31, 0x0C, false};  // Ctrl+_ (Ctrl+-)
    default:
      break;
  }
  if (byte < chr::Esc) return KeyEvent{byte, ScanOf(static_cast<std::uint8_t>(byte + 'a' - 1)), false};  // Ctrl+letter
  if (byte < chr::Delete) return KeyEvent{byte, ScanOf(byte), false};
  return KeyEvent{};
}

std::optional<KeyEvent> AltAsciiKeyEvent(std::uint8_t byte) {
  switch (byte) {
    case chr::Backspace:
    case chr::Delete:
      return ExtendedKey(scan::Backspace);
    case chr::Tab:
      return ExtendedKey(0xA5);  // Alt+Tab
    case chr::Enter:
      return ExtendedKey(scan::Enter);
    case chr::Esc:
      return ExtendedKey(scan::Esc);
    case ' ':
      return KeyEvent{' ', scan::Space, false};  // the BIOS keeps the space
    default:
      break;
  }
  if (byte >= 1 && byte <= 26)
    return ExtendedKey(ScanOf(static_cast<std::uint8_t>(byte + 'a' - 1)));  // Ctrl+Alt+letter
  if (byte < 33 || byte > 126) return std::nullopt;
  const std::uint8_t keyScan = ScanOf(byte);
  // The top row has codes of its own with Alt: 1-9, 0, - and = are 78h-83h.
  if (keyScan >= 0x02 && keyScan <= 0x0D) return ExtendedKey(static_cast<std::uint8_t>(keyScan - 0x02 + 0x78));
  return ExtendedKey(keyScan);
}

}  // namespace tolvik
