#include "posix/end_signals.h"

#include <signal.h>

#include <csignal>

namespace tolvik {

namespace {

volatile std::sig_atomic_t pending = 0;

void Note(int signal) { pending = signal; }

constexpr int EndSignals[] = {SIGHUP, SIGTERM};

}  // namespace

void CatchEndSignals() {
  struct sigaction note {};
  note.sa_handler = Note;
  sigemptyset(&note.sa_mask);
  note.sa_flags = 0;  // no SA_RESTART: a wait or a read returns EINTR
  for (int signal : EndSignals) sigaction(signal, &note, nullptr);
}

int PendingEndSignal() { return pending; }

void RaiseEndSignal() {
  const int signal = pending;
  if (signal == 0) return;
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  sigset_t just {};
  sigemptyset(&just);
  sigaddset(&just, signal);
  sigprocmask(SIG_UNBLOCK, &just, nullptr);
  raise(signal);
}

}  // namespace tolvik
