#pragma once
// The program's hold on the Windows console, for the program entry, as
// terminal/terminal_session.h is on Unix: End gives the console back as it
// was, and the report printed after it appears there.

#include "wincon/console_host.h"

namespace tolvik {

class ConsoleSession {
 public:
  ConsoleSession() = default;
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  Host& TheHost() { return host_; }

  // The console as it was before the program. Safe to call again.
  void End(const TextScreen&) noexcept { host_.Close(); }

 private:
  ConsoleHost host_;
};

}  // namespace tolvik
