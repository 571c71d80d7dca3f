#pragma once
// SIGHUP (a dropped line) and SIGTERM end `menu` only once it has cleaned up
// after itself: the handler notes the signal, the driver's waits give way to
// it (the program that runs gets the signal too), no program starts after
// it, the loop ends, and then the signal is raised again with its default
// action, so that whoever waits for `menu` sees it end by that signal.

namespace tolvik {

// Installs the handler, without restarting the calls it interrupts.
void CatchEndSignals();

// The signal that asks `menu` to end, or 0.
int PendingEndSignal();

// Ends the process by the pending signal, if there is one.
void RaiseEndSignal();

}  // namespace tolvik
