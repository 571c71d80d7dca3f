/*
 * Answers questions about one terminal type from the terminfo library's global current entry:
 * LibraryLoad must succeed before the queries are made, and LibraryFree drops the entry again.
 */
#include "terminfo_library.h"

#include <term.h>
#include <unistd.h>

namespace tolvik::testing {

bool LibraryLoad(const std::string& term) {
  LibraryFree();  // setupterm would leave the last entry behind
  int error = 0;
  return setupterm(term.c_str(), STDERR_FILENO, &error) == 0 && error == 1;
}

void LibraryFree() {
  if (cur_term != nullptr) del_curterm(cur_term);
  // Cleared so that a second call, such as a fixture's after the test's own, does nothing.
  cur_term = nullptr;
}

std::string LibraryString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr) return "<null>";
  if (value == reinterpret_cast<const char*>(-1)) return "<not a string>";
  return value;
}

bool LibraryFlag(const char* name) { return tigetflag(name) > 0; }

int LibraryNumber(const char* name) {
  const int value = tigetnum(name);
  // The library's two negative answers, absent and not a number, become one.
  return value >= 0 ? value : -1;
}

std::string LibraryExpand(const std::string& capability, int p1, int p2) {
  const char* out = tiparm(capability.c_str(), p1, p2);
  return out != nullptr ? out : "";
}

}  // namespace tolvik::testing
