// The program entry: the shell on the real terminal. It reads no argument,
// no environment variable (the terminal library's TERM aside) and no file
// but the menus.

#include <cstdio>
#include <string>

#include "screen/console.h"
#include "screen/pc/pc.h"
#include "shell/program.h"
#include "base/program_halt.h"
#include "screen/terminal/terminal_session.h"

namespace {

// The terminal cannot be taken over, so the shell never started. No menu
// file and no script was touched; the loop driver stops on any non-zero code.
constexpr int NoTerminalExitCode = 2;

void PrintReport(const std::string& report) {
  if (!report.empty()) std::printf("%s\n", report.c_str());
}

}  // namespace

int main() {
  using namespace tolvik;
  try {
    TerminalSession session;
    ProgramHalt end;
    {
      Pc pc(session.TheHost());
      InitConsole();
      end = RunProgram();
      // The screen as the program left it: cleared at a normal end, the
      // message left standing by an error stop, the "^C" of a Ctrl+Break.
      session.End(pc.Screen());
    }
    PrintReport(end.Report);
    return end.ExitCode;
  } catch (const TerminalUnavailable& e) {
    std::fprintf(stderr, "tolvik: %s\n", e.what());
    return NoTerminalExitCode;
  } catch (...) {  // a halt outside the program proper; the session is given back
    const ProgramHalt halt = HaltInFlight();
    PrintReport(halt.Report);
    return halt.ExitCode;
  }
}
