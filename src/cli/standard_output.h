#pragma once
// A program's standard output is checked when the program ends: a write
// that failed (a full disk, a closed pipe) must not end in success.

namespace tolvik {

// From now on, the end of the program (a return from main, or exit) flushes
// and closes standard output; if that fails, or an earlier write to it
// did, it prints "PROGRAM: write error: REASON" on standard error and the
// exit status becomes 1. `program` must outlive the process (a literal).
void CheckStandardOutputAtExit(const char* program);

}  // namespace tolvik
