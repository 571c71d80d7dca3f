#pragma once
// Waiting for a program that the driver started.

#include <sys/types.h>

#include <string>

namespace tolvik {

// Waits for `pid`. With a start mark, it watches for the file while waiting,
// and stops the program when the file has not appeared in time. With
// `continueStopped`, a program stopped by Ctrl+Z goes on at once, with
// whatever else it stopped in the process group (/bin/sh and a program that
// it started): nobody would be there to bring it back. A call that a signal
// interrupts is made again.
pid_t WaitFor(pid_t pid, int& status, const std::string& startMark, int startSeconds, bool continueStopped);

}  // namespace tolvik
