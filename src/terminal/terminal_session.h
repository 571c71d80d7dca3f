#pragma once
// The program's hold on its terminal, for the program entry. It opens a
// TerminalHost on standard input and output and makes sure the terminal is
// given back on every way out:
//
//   int main() {
//     try {
//       tolvik::TerminalSession session;          // may throw TerminalUnavailable
//       tolvik::Pc pc(session.TheHost());
//       tolvik::Console con(pc);                  // set up as InitConsole leaves it
//       int code = 0;
//       std::string report;
//       try {
//         ...                                     // the program
//       } catch (const tolvik::ProgramHalt& halt) {  // Halt, RunError, Ctrl+Break, SIGTERM, SIGHUP
//         code = halt.ExitCode;
//         report = halt.Report;
//       }
//       session.End(pc.Screen());                 // shows the last screen, restores the terminal
//       if (!report.empty()) std::printf("%s\n", report.c_str());
//       return code;
//     } catch (const tolvik::TerminalUnavailable& e) { ... }
//   }
//
// End shows the screen as the program left it (the "^C" of a Ctrl+Break, an
// error message), restores the terminal's modes and cursor shape, and leaves
// the cursor on the row below the text, where the report then appears.
// SIGTERM and SIGHUP end the program with exit code 128 + the signal number
// (143, 129) through ProgramHalt from the next key wait or delay. If the
// program leaves another way, the destructor, an atexit handler (for exit())
// and a std::terminate handler (for an uncaught exception) restore the
// terminal all the same; every one of them may run after another.

#include "terminal/terminal_host.h"

namespace tolvik {

class TerminalSession {
 public:
  explicit TerminalSession(const TerminalOptions& options = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Host& TheHost() { return host_; }

  // Shows `finalScreen`, then restores the terminal. Safe to call again.
  void End(const TextScreen& finalScreen) noexcept { host_.Close(&finalScreen); }

 private:
  TerminalHost host_;
};

}  // namespace tolvik
