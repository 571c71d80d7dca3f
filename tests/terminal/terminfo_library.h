#pragma once
// The system's terminfo library, as the measure the program's own reading
// of the database is checked against. Kept apart because its header defines
// a macro for every capability's long name.

#include <string>

namespace tolvik::testing {

bool LibraryLoad(const std::string& term);  // false when the library does not know the type
void LibraryFree();
// A string capability as the library gives it: "<null>" when absent,
// "<not a string>" for its (char*)-1, else the value.
std::string LibraryString(const char* name);
bool LibraryFlag(const char* name);
int LibraryNumber(const char* name);
std::string LibraryExpand(const std::string& capability, int p1, int p2);

}  // namespace tolvik::testing
