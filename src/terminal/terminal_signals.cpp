#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace tolvik {

namespace {

constexpr std::array<int, 6> Handled = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};

volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t suspended = 0;
volatile std::sig_atomic_t resumed = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t terminating = 0;
volatile std::sig_atomic_t anySignal = 0;  // spares Take a read of the pipe when nothing came
int wakeWriteFd = -1;
bool installed = false;

extern "C" void OnSignal(int signo) {
  const int savedErrno = errno;
  switch (signo) {
    case SIGINT:
      interrupted = 1;
      break;
    case SIGTSTP:
      suspended = 1;
      break;
    case SIGCONT:
      resumed = 1;
      break;
    case SIGWINCH:
      resized = 1;
      break;
    default:
      terminating = signo;
      break;
  }
  anySignal = 1;
  if (wakeWriteFd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(wakeWriteFd, &byte, 1);  // a full pipe already wakes
  }
  errno = savedErrno;
}

void Catch(int signo, struct sigaction* previous) {
  sigaction(signo, nullptr, previous);
  // A program started to ignore these (as nohup does) keeps ignoring them.
  const bool mayIgnore = signo == SIGHUP || signo == SIGINT || signo == SIGTERM;
  if (mayIgnore && previous->sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signo, &action, nullptr);
}

}  // namespace

TerminalSignals::TerminalSignals() {
  if (installed) throw std::logic_error("the terminal signals are handled once at a time");
  // Both ends non-blocking and closed on exec from the start, in one call.
  if (pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("cannot make the signal pipe");
  for (volatile std::sig_atomic_t* flag : {&interrupted, &suspended, &resumed, &resized, &terminating, &anySignal})
    *flag = 0;
  wakeWriteFd = pipe_[1];
  installed = true;
  for (std::size_t i = 0; i < Handled.size(); ++i) Catch(Handled[i], &previous_[i]);
}

TerminalSignals::~TerminalSignals() {
  for (std::size_t i = 0; i < Handled.size(); ++i) sigaction(Handled[i], &previous_[i], nullptr);
  wakeWriteFd = -1;
  installed = false;
  close(pipe_[0]);
  close(pipe_[1]);
}

SignalReport TerminalSignals::Take() {
  if (anySignal == 0) return {};
  // Cleared before the pipe is drained and the flags read: a signal that
  // comes meanwhile sets it again and is seen at the latest next time.
  anySignal = 0;
  char drain[64];
  while (read(pipe_[0], drain, sizeof drain) > 0) {
  }
  // Each flag is cleared only when seen set: a signal that comes meanwhile
  // is kept for the next call.
  auto take = [](volatile std::sig_atomic_t& flag) {
    const std::sig_atomic_t value = flag;
    if (value != 0) flag = 0;
    return value;
  };
  SignalReport report;
  report.Interrupt = take(interrupted) != 0;
  report.Suspend = take(suspended) != 0;
  report.Resumed = take(resumed) != 0;
  report.Resized = take(resized) != 0;
  report.Terminate = take(terminating);
  return report;
}

void TerminalSignals::StopProcess() {
  struct sigaction ours = {};
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  // The whole process group, as the terminal's own Ctrl+Z would: a parent
  // that waits for this program (the loop driver) must stop with it, or its
  // shell never gets the terminal back.
  kill(0, SIGTSTP);  // stops here until SIGCONT
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace tolvik
