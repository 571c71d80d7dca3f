#pragma once
// SIGHUP (a dropped line) and SIGTERM end `menu` only once it has cleaned up
// after itself: the handler notes the signal and passes it on to the
// program that runs, no program starts after it, the loop ends, and then
// the signal is raised again with its default action, so that whoever
// waits for `menu` sees it end by that signal. A signal that `menu` was
// started ignoring (nohup) stays ignored.

#include <sys/types.h>

namespace tolvik {

// Installs the handler, without restarting the calls it interrupts.
void CatchEndSignals();

// The signal that asks `menu` to end, or 0.
int PendingEndSignal();

// Starting a program: the signals wait from before the fork until the
// parent knows the program (ForwardEndSignalsTo) and the child has its
// own dispositions back (EndSignalsAsBefore), so that none is lost.
void HoldEndSignals();
// In the parent: the handler passes the signals on to `child` from now on
// (0: to no one), and they are let through again.
void ForwardEndSignalsTo(pid_t child);
// In the child, before exec: the dispositions menu was started with.
void EndSignalsAsBefore();

// Ends the process by the pending signal, if there is one.
void RaiseEndSignal();

}  // namespace tolvik
