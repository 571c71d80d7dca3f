#pragma once
// The signals a terminal program must answer, turned into flags that the
// terminal host reads while it waits: the handlers only set a flag and write
// a byte to a pipe, which wakes the host's poll.
//
//   SIGINT           Ctrl+Break (from kill; the terminal's Ctrl+C arrives as byte 3)
//   SIGTERM, SIGHUP  end the program
//   SIGTSTP          suspend: the host restores the terminal, then stops
//   SIGCONT          continued: the host takes the terminal back and redraws
//   SIGWINCH         the terminal was resized
//
// SIGHUP, SIGINT and SIGTERM stay ignored when the program was started so
// (nohup). One instance at a time; it puts the previous handlers back when
// destroyed. The host makes it before it sets the terminal's modes.

#include <csignal>

namespace tolvik {

struct SignalReport {
  bool Interrupt = false;
  bool Suspend = false;
  bool Resumed = false;
  bool Resized = false;
  int Terminate = 0;  // the signal number of a SIGTERM or SIGHUP, else 0
};

class TerminalSignals {
 public:
  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable after any of the signals came.
  int WakeFd() const { return pipe_[0]; }

  // The signals that came since the last call, taken.
  SignalReport Take();

  // Stops the process, and the rest of its process group, as SIGTSTP from
  // the terminal would have without a handler; returns when continued.
  void StopProcess();

 private:
  int pipe_[2] = {-1, -1};
  struct sigaction previous_[6] = {};
};

}  // namespace tolvik
