#pragma once
// The terminfo entry of the current terminal, read from the terminfo
// database by the program itself, and its strings as bytes ready to write.
//
// No padding is ever sent or slept (the terminal is an emulator or a
// pseudo-terminal, at any speed that matters): every string comes without
// its "$<..>" delays. A string expanded with parameters is expanded only
// when capability_check.h finds it safe.

#include <string>
#include <string_view>

namespace tolvik {

// Loads the entry of terminal type `term` for the terminal on `fd`; false
// when the database does not know the type. The folders searched are those
// of $TERMINFO, ~/.terminfo, $TERMINFO_DIRS and the system's.
bool LoadTerminfo(const std::string& term, int fd);
void FreeTerminfo() noexcept;

// The capability's string without its padding, or empty when the terminal
// has none.
std::string TerminfoString(const char* name);
// The capability's string when it expands safely with `count` numbers,
// else `builtIn` (empty: none).
std::string TerminfoWithNumbers(const char* name, int count, std::string_view builtIn = {});
// As tigetstr gives it: null, or (char*)-1 for a name that is no string
// capability (of those the program uses, or of the entry's extended ones).
const char* TerminfoCapability(const char* name);
bool TerminfoFlag(const char* name);
// -1 when absent; lines and cols as the terminfo library has them: LINES and
// COLUMNS first, then the entry, then 24 x 80.
int TerminfoNumber(const char* name);

// The capability's value expanded with its parameters, ready to be written
// to the terminal; empty when it does not expand safely with numbers.
std::string TerminfoOutput(const std::string& capability);
std::string TerminfoOutput(const std::string& capability, int p1);
std::string TerminfoOutput(const std::string& capability, int p1, int p2);

}  // namespace tolvik
