/*
 * Writes a few terminfo strings straight to standard output, once setupterm has loaded the
 * terminal's description, which tigetstr needs.
 */
#include "posix/terminal_reset.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tolvik {

namespace {

void Send(const char* capability) {
  char* value = tigetstr(const_cast<char*>(capability));
  // Null means the terminal lacks the capability, -1 that the name is no string capability.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  std::string_view text(value);
  while (!text.empty()) {
    const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void ResetTerminalModes() {
  if (!isatty(STDOUT_FILENO)) return;
  // Run once and remembered, failure included. Given err, setupterm returns instead of exiting the
  // program.
  static const bool known = [] {
    int err = 0;
    return setupterm(nullptr, STDOUT_FILENO, &err) == OK;
  }();
  if (!known) return;
  for (const char* capability : {"rmkx", "cnorm", "sgr0"}) Send(capability);
}

}  // namespace tolvik
