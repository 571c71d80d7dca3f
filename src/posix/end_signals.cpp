/*
 * Carries an end signal from its arrival to the end of the process through static state shared
 * with the handler. CatchEndSignals comes first, since it saves the dispositions that a child gets
 * back; around each fork the signals are blocked, then let through separately in parent and child.
 */
#include "posix/end_signals.h"

#include <signal.h>

#include <csignal>
#include <iterator>

namespace tolvik {

namespace {

constexpr int EndSignals[] = {SIGHUP, SIGTERM};

// The handler touches these two, hence volatile sig_atomic_t. A second signal overwrites the first
// one noted.
volatile std::sig_atomic_t pending = 0;
volatile std::sig_atomic_t child = 0;
// Guards `before`, which holds no saved dispositions until CatchEndSignals has run.
bool caught = false;
struct sigaction before[std::size(EndSignals)] = {};

void Note(int signal) {
  pending = signal;
  // kill is async-signal-safe: the program hears of it at once.
  if (const pid_t running = child; running > 0) kill(running, signal);
}

sigset_t EndSet() {
  sigset_t set{};
  sigemptyset(&set);
  for (int signal : EndSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

void CatchEndSignals() {
  struct sigaction note {};
  note.sa_handler = Note;
  sigemptyset(&note.sa_mask);
  note.sa_flags = 0;  // no SA_RESTART: a wait or a read returns EINTR
  for (std::size_t i = 0; i < std::size(EndSignals); ++i) {
    sigaction(EndSignals[i], nullptr, &before[i]);
    if (before[i].sa_handler != SIG_IGN) sigaction(EndSignals[i], &note, nullptr);
  }
  caught = true;
}

int PendingEndSignal() { return pending; }

void HoldEndSignals() {
  const sigset_t set = EndSet();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void ForwardEndSignalsTo(pid_t running) {
  // Set before unblocking: a signal held during the fork is delivered inside sigprocmask, and the
  // handler must already know whom to pass it to.
  child = running;
  const sigset_t set = EndSet();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void EndSignalsAsBefore() {
  child = 0;
  if (caught) {
    for (std::size_t i = 0; i < std::size(EndSignals); ++i) sigaction(EndSignals[i], &before[i], nullptr);
  }
  // Unblocked last, so that a held signal meets the restored disposition and not Note.
  const sigset_t set = EndSet();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void RaiseEndSignal() {
  const int signal = pending;
  if (signal == 0) return;
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  sigset_t just{};
  sigemptyset(&just);
  sigaddset(&just, signal);
  // A blocked signal would only stay pending after raise, so it is let through first.
  sigprocmask(SIG_UNBLOCK, &just, nullptr);
  raise(signal);
}

}  // namespace tolvik
