#pragma once
// How the shell knows that the loop driver `menu` started it, and whether
// locked: the driver sets these variables in the shell's environment, and
// only there.

namespace tolvik {

inline constexpr const char* DriverMarkVariable = "TOLVIK_MENU";
inline constexpr const char* DriverMarkSetting = "TOLVIK_MENU=1";

// `menu --locked`: the menus may be used but not changed. The driver sets
// it for a locked shell and takes it away from every other one.
inline constexpr const char* LockedMarkVariable = "TOLVIK_LOCKED";
inline constexpr const char* LockedMarkSetting = "TOLVIK_LOCKED=1";

// The folder the driver made for the loop's launch script, named to the
// shell in this variable: the shell writes "()TEMP.BAT" there, not into the
// menu folder. Without it (the shell run alone) the script goes into the
// start folder.
inline constexpr const char* ScriptFolderVariable = "TOLVIK_SCRIPT_DIR";

// A locked login's idle time in seconds, which the driver sets for a locked
// shell only. After that long at a key wait with no key, the shell warns on
// its top rows, and when no key comes in the warning's time either, it ends
// with IdleLogoutExitCode, which ends the locked loop as a logout.
inline constexpr const char* IdleSecondsVariable = "TOLVIK_IDLE_SECONDS";
inline constexpr int IdleLogoutExitCode = 253;

}  // namespace tolvik
