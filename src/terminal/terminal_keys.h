#pragma once
// The key strings a terminal declares in its terminfo entry, read into a
// table that the key decoder tries before its built-in reports.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/pc_keyboard.h"

namespace tolvik {

// A named key with the modifiers held down.
struct NamedPress {
  PcKey Key = PcKey::F1;
  Modifiers Mods;
  friend bool operator==(const NamedPress&, const NamedPress&) = default;
};

// Where a terminal's reports for Shift+F1 and beyond come from.
enum class FunctionKeyLayout {
  Xterm,  // F11 and F12 are keys of their own; Shift+F1 is "F13" (kf13), Ctrl+F1 kf25, Alt+F1 kf49
  Vt220,  // the Linux console and rxvt: Shift+F1-F10 send what F11-F20 send (ESC [23~ to ESC [34~)
};

FunctionKeyLayout LayoutOfTerminal(std::string_view termName);

struct DeclaredKey {
  std::string Sequence;
  NamedPress Press;
};

// The terminal's declared key strings: `capability` gives the string of a
// terminfo capability by name, or null when the terminal has none (as
// tigetstr does, whose (char*)-1 for "not a string" counts as none). Only
// strings that start with ESC and go on are kept; single bytes the decoder
// knows by itself.
std::vector<DeclaredKey> DeclaredKeys(const std::function<const char*(const char*)>& capability,
                                      FunctionKeyLayout layout);

}  // namespace tolvik
