#pragma once
// Puts the shell's globals back as a fresh program finds them, so that the
// tests of one process do not see each other's menus.

#include <set>
#include <string>

namespace tolvik::testing {

void ResetShellGlobals();

// The names in the current directory.
std::set<std::string> DirectoryNames();

}  // namespace tolvik::testing
