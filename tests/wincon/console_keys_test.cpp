/*
 * Turns single console key records into BIOS key events and compares each with the event expected,
 * or with none. A table holds the records with their results, and one loop passes each record to
 * ConsoleKeyEvent. The rows share no state, so their order does not matter and a new key needs
 * only a new row.
 */
#include "wincon/console_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace tolvik::console {
namespace {

// AltGr arrives as right Alt and left Ctrl together. The pair must not count as an Alt or Ctrl
// chord: AltGr+Q has to give '@' with scan code 0x10.
constexpr std::uint32_t AltGr = RightAlt | LeftCtrl;

// The key's fields are pressed or not, virtual key, scan code, character and control state. An
// empty event means that the record gives no key at all, as for a release or a modifier alone.
struct KeyCase {
  const char* what;
  ConsoleKey key;
  std::optional<KeyEvent> event;
};

// The records as Wine's console gives them under tmux (virtual key, scan
// code, character, control state), and the codes the BIOS gives for the key.
const KeyCase Cases[] = {
    {"a", {true, 0x41, 0x1E, u'a', 0}, KeyEvent{'a', 0x1E, false}},
    {"A with Shift", {true, 0x41, 0x1E, u'A', ShiftPressed}, KeyEvent{'A', 0x1E, false}},
    {"ESC without a character", {true, vk::Escape, 0x01, 0, 0}, EscKey()},
    {"Enter without a character", {true, vk::Return, 0x1C, 0, 0}, EnterKey()},
    {"Enter", {true, vk::Return, 0x1C, u'\r', 0}, EnterKey()},
    {"Backspace", {true, vk::Back, 0x0E, 8, 0}, BackspaceKey()},
    {"F1", {true, 0x70, 0x3B, 0, 0}, FKey(1)},
    {"F2", {true, 0x71, 0x3C, 0, 0}, FKey(2)},
    {"Shift+F5", {true, 0x74, 0x3F, 0, ShiftPressed}, ExtendedKey(0x58)},
    {"Ctrl+F2", {true, 0x71, 0x3C, 0, LeftCtrl}, ExtendedKey(0x5F)},
    {"Alt+F1", {true, 0x70, 0x3B, 0, LeftAlt}, ExtendedKey(0x68)},
    {"F12", {true, 0x7B, 0x58, 0, 0}, ExtendedKey(0x86)},
    {"Down", {true, vk::Down, 0x50, 0, 0x100}, ExtendedKey(0x50)},
    {"Ctrl+Home", {true, vk::Home, 0x47, 0, RightCtrl}, ExtendedKey(0x77)},
    {"Shift+Tab", {true, vk::Tab, 0x0F, u'\t', ShiftPressed}, ExtendedKey(0x0F)},
    {"Alt+X", {true, 0x58, 0x2D, u'x', LeftAlt}, ExtendedKey(0x2D)},
    {"AltGr+Q types @", {true, 0x51, 0x10, u'@', AltGr}, KeyEvent{'@', 0x10, false}},
    {"AltGr+E types the euro, which code page 437 lacks", {true, 0x45, 0x12, u'\u20AC', AltGr}, std::nullopt},
    {"e acute", {true, 0x32, 0x03, u'\u00E9', 0}, KeyEvent{0x82, 0, false}},
    {"Ctrl+C", {true, 0x43, 0x2E, 3, LeftCtrl}, BreakKey()},
    {"Ctrl+Break", {true, vk::Cancel, 0x46, 0, LeftCtrl}, BreakKey()},
    {"Ctrl+A", {true, 0x41, 0x1E, 1, LeftCtrl}, KeyEvent{1, 0x1E, false}},
    {"a released", {false, 0x41, 0x1E, u'a', 0}, std::nullopt},
    {"Shift alone", {true, vk::Shift, 0x2A, 0, ShiftPressed}, std::nullopt},
    {"Alt alone", {true, vk::Menu, 0x38, 0, LeftAlt}, std::nullopt},
    {"Caps Lock", {true, 0x14, 0x3A, 0, 0}, std::nullopt},
};

// Two empty optionals compare equal, while an empty one never equals an event, so a key that
// should be dropped fails if it gives anything. The scan code is not always passed on: Shift+F5
// comes in with 0x3F and must give 0x58, and e acute comes in with 0x03 and must give character
// 0x82 with scan code 0.
TEST(ConsoleKeys, RecordsGiveTheBiosCodes) {
  for (const KeyCase& c : Cases) EXPECT_EQ(ConsoleKeyEvent(c.key), c.event) << c.what;
}

}  // namespace
}  // namespace tolvik::console
