#pragma once
// How the shell knows that the loop driver `menu` started it: the driver
// sets this variable in the shell's environment, and only there.

namespace tolvik {

inline constexpr const char* DriverMarkVariable = "TOLVIK_MENU";
inline constexpr const char* DriverMarkSetting = "TOLVIK_MENU=1";

}  // namespace tolvik
