#pragma once
// The terminfo entry of the current terminal, through the terminfo library
// alone, and its strings as bytes ready to write. Kept apart because the
// terminfo header defines a macro for every capability's long name.

#include <string>

namespace tolvik {

// Loads the entry of terminal type `term` for the terminal on `fd`; false
// when the database does not know the type.
bool LoadTerminfo(const std::string& term, int fd);
void FreeTerminfo() noexcept;

// The capability's string, or empty when the terminal has none.
std::string TerminfoString(const char* name);
// As tigetstr gives it: null, or (char*)-1 for a capability that is not a string.
const char* TerminfoCapability(const char* name);
bool TerminfoFlag(const char* name);
int TerminfoNumber(const char* name);  // -1 when absent

// The capability's value expanded with its parameters and its padding
// removed, ready to be written to the terminal.
std::string TerminfoOutput(const std::string& capability);
std::string TerminfoOutput(const std::string& capability, int p1);
std::string TerminfoOutput(const std::string& capability, int p1, int p2);

}  // namespace tolvik
