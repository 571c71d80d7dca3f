#pragma once
// The user's setting for the wait of a lone ESC.

#include <chrono>

namespace tolvik {

// The lone-ESC timeout that the ESCDELAY variable asks for, in milliseconds
// as curses programs read it (at most 10 seconds); `fallback` when the
// variable is unset, empty or no whole number.
std::chrono::milliseconds EscTimeoutFrom(const char* escDelay, std::chrono::milliseconds fallback);

}  // namespace tolvik
