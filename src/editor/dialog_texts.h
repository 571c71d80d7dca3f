#pragma once
// Texts and keys that more than one editor dialog uses.

#include <cstdint>
#include <string_view>

namespace tolvik::dialog {

// The keys of every yes/no question, ESC first.
inline constexpr std::string_view YesNoKeys = "\x1bYN";

inline constexpr std::string_view AskParamsQuestion =
    "Do you want to be able to specify parameters for this entry? (Y/N): ";
inline constexpr std::string_view ParamPromptQuestion =
    "Specify the prompt to be displayed when the user chooses this entry:";

// A description, command or parameter prompt holds this many characters.
inline constexpr long TextFieldWidth = 80;

inline bool IsDriveLetter(std::uint8_t ch) { return ch >= 'A' && ch <= 'Z'; }

}  // namespace tolvik::dialog
