#pragma once
// The terminfo strings of the current terminal (the one the curses library
// has set up), as bytes ready to write. Kept apart because the terminfo
// header defines a macro for every capability's long name.

#include <string>

namespace tolvik {

// The capability's string, or empty when the terminal has none.
std::string TerminfoString(const char* name);

// The capability's value expanded with its parameters and its padding
// removed, ready to be written to the terminal.
std::string TerminfoOutput(const std::string& capability);
std::string TerminfoOutput(const std::string& capability, int p1);
std::string TerminfoOutput(const std::string& capability, int p1, int p2);

// Whether the terminal has the boolean capability.
bool TerminfoFlag(const char* name);

// Blanks the capability's string in place, so that the library sends
// nothing for it from now on. For strings the library would send unasked.
void BlankTerminfoString(const char* name);

}  // namespace tolvik
