#pragma once
// The shell's own full-screen messages around the menu loop.

#include <string_view>

#include "screen/console.h"

namespace tolvik {

// First start without a usable "MAIN.MNU". True: define the first entry;
// false: the user pressed ESC to quit. Locked, every other key beeps.
bool WelcomeScreen(Console& con, bool locked);

// A submenu whose file is missing or empty, named by its title; any key goes on.
void MissingMenuScreen(Console& con, std::string_view title);

// One bell, the message, and any key to go on.
void MessageScreen(Console& con, std::string_view message);

// The parent menu's file cannot be read again: two bells, the file's name,
// and the program ends at once with exit code 1, the screen left standing.
[[noreturn]] void ReadErrorStop(Console& con, std::string_view fileName);

}  // namespace tolvik
