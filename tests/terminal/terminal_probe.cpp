// A small program on the real terminal host, for the pseudo-terminal test:
// it draws a yellow-on-red title with box-drawing characters, then writes
// the (character, scan code) of every key it reads on a row of its own.
// It ends on "q" (exit code 0), on Ctrl+Break as the console does ("^C",
// exit code 255), or on SIGTERM and SIGHUP (128 + the signal number).

#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/program_halt.h"
#include "pc/pc.h"
#include "screen/console.h"
#include "terminal/terminal_session.h"

int main() {
  using namespace tolvik;
  try {
    TerminalSession session;
    Pc pc(session.TheHost());
    Console con(pc);
    int code = 0;
    try {
      con.SetTextColor(14);
      con.SetTextBackground(4);
      con.Write("\xDA\xC4\xC4 TOLVIK PROBE \xC4\xC4\xBF");
      con.SetTextColor(7);
      con.SetTextBackground(0);
      con.GoToXY(1, 2);
      con.Write("READY " + std::to_string(getpid()));
      for (int row = 3;; row = row < 24 ? row + 1 : 3) {
        const KeyEvent key = session.TheHost().WaitKey(pc.Screen());
        if (key == CharKey('q', 0x10)) break;
        if (key.Break) {
          con.WriteLn();
          con.Write("^C");
          con.WriteLn();
          Halt(255);
        }
        con.GoToXY(1, row);
        con.ClearToEol();
        con.Write("key " + std::to_string(key.Ch) + "," + std::to_string(key.Scan) + (key.Break ? " break" : ""));
      }
      con.WriteLn();
      con.Write("BYE");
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
