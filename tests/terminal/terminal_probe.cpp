// A small program on the real terminal host, for the pseudo-terminal test:
// it draws a yellow-on-red title with box-drawing characters, then writes
// the (character, scan code) of every key it reads on a row of its own.
// It ends on "q" (exit code 0), on Ctrl+Break as the console does ("^C",
// exit code 255), or on SIGTERM and SIGHUP (128 + the signal number).

#include <unistd.h>

#include <cstdio>
#include <string>

#include "screen/console.h"
#include "pc/pc.h"
#include "base/program_halt.h"
#include "terminal/terminal_session.h"

int main() {
  using namespace tolvik;
  try {
    TerminalSession session;
    Pc pc(session.TheHost());
    InitConsole();
    int code = 0;
    try {
      SetTextColor(14);
      SetTextBackground(4);
      Write("\xDA\xC4\xC4 TOLVIK PROBE \xC4\xC4\xBF");
      SetTextColor(7);
      SetTextBackground(0);
      GoToXY(1, 2);
      Write("READY " + std::to_string(getpid()));
      for (int row = 3;; row = row < 24 ? row + 1 : 3) {
        const KeyEvent key = session.TheHost().WaitKey(pc.Screen());
        if (key == CharKey('q', 0x10)) break;
        if (key.Break) {
          WriteLn();
          Write("^C");
          WriteLn();
          Halt(255);
        }
        GoToXY(1, row);
        ClearToEol();
        Write("key " + std::to_string(key.Ch) + "," + std::to_string(key.Scan) + (key.Break ? " break" : ""));
      }
      WriteLn();
      Write("BYE");
    } catch (const ProgramHalt& halt) {
      code = halt.ExitCode;
    }
    session.End(pc.Screen());
    return code;
  } catch (const TerminalUnavailable& e) {
    std::fprintf(stderr, "terminal_probe: %s\n", e.what());
    return 2;
  }
}
