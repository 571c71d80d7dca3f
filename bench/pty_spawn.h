#pragma once
// A program started in a fresh 80x25 pseudo-terminal of its own, as a
// login's terminal is: the benchmarks' one way to start what they measure.

#include <sys/types.h>

#include <string>
#include <vector>

namespace tolvik::bench {

struct PtyChild {
  pid_t pid = -1;
  int master = -1;  // the terminal's side that the benchmark reads and writes
};

// Starts argv[0] (a path) with `argv` and exactly `env`, in `dir`, as the
// session leader of a new 80x25 terminal; ends the process on an openpty
// failure. The child exits 126 when `dir` cannot be entered, 127 when the
// program cannot be run.
PtyChild SpawnInPty(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir);

}  // namespace tolvik::bench
