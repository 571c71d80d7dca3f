#pragma once
// The key vocabulary of the whole program: character codes (AL), scan codes
// (AH), and the codes with which the pick list and the field editor report
// how an input ended.

#include <cstdint>

namespace tolvik {

// Character codes the program reads or writes as control characters.
namespace chr {
inline constexpr std::uint8_t Extended = 0;  // a key without a character: its scan code follows
inline constexpr std::uint8_t CtrlC = 3;     // Ctrl+Break as a terminal sends it
inline constexpr std::uint8_t Bell = 7;
inline constexpr std::uint8_t Backspace = 8;
inline constexpr std::uint8_t Tab = 9;
inline constexpr std::uint8_t LineFeed = 10;
inline constexpr std::uint8_t Return = 13;
inline constexpr std::uint8_t Enter = Return;
inline constexpr std::uint8_t Esc = 27;
inline constexpr std::uint8_t Delete = 127;  // what many terminals send for Backspace
}  // namespace chr

// Scan codes the program acts on, and the ones the terminal back end produces.
namespace scan {
inline constexpr std::uint8_t F1 = 59;  // F1..F10 are 59..68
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
inline constexpr std::uint8_t Space = 0x39;
}  // namespace scan

// Two ways an input reports the key that ended it, each with its own names
// since their Enter differs:
// How the pick list's Select ended (MenuList::ExitKey): Enter as 1, ESC by
// its character code, a function key by its scan code.
namespace pickexit {
inline constexpr std::uint8_t Enter = 1;
inline constexpr std::uint8_t Esc = chr::Esc;
inline constexpr std::uint8_t F1 = scan::F1;
inline constexpr std::uint8_t F2 = scan::F1 + 1;
inline constexpr std::uint8_t F3 = scan::F1 + 2;
inline constexpr std::uint8_t F4 = scan::F1 + 3;
inline constexpr std::uint8_t F5 = scan::F1 + 4;
inline constexpr std::uint8_t F10 = scan::F10;
}  // namespace pickexit

// How the field editor's EditField ended: Enter and ESC by their character
// codes (Enter as 13), the function keys, Up and Down by their scan codes.
namespace fieldexit {
inline constexpr std::uint8_t Enter = chr::Enter;
inline constexpr std::uint8_t Esc = chr::Esc;
inline constexpr std::uint8_t F1 = scan::F1;
inline constexpr std::uint8_t F10 = scan::F10;
inline constexpr std::uint8_t Up = scan::Up;
inline constexpr std::uint8_t Down = scan::Down;
}  // namespace fieldexit

}  // namespace tolvik
