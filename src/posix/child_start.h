#pragma once
// What a child of the driver does between fork and exec: its folder, its
// output, its environment and its signals, then the program.

#include <sys/types.h>

#include <string>
#include <vector>

namespace tolvik {

struct ChildStart {
  int folderFd = -1;   // the folder to run in, by descriptor, when not -1...
  std::string folder;  // ...else by name
  const std::vector<std::string>* argv = nullptr;
  const std::vector<std::string>* environment = nullptr;  // the whole of it; none: menu's own
  const std::vector<std::string>* settings = nullptr;     // added ("NAME=value") or taken out ("NAME")
  std::string outputLog;                                  // as in ProgramRun
  bool defaultStop = false;                               // Ctrl+Z back to its default
  // The program starts as /bin/sh's `exec` starts it: with the environment
  // of ShellEnvironment (base/shell_exec.h), run by /bin/sh when it is a
  // script without "#!", and a failure ends with /bin/sh's status (127: not
  // found, 126: cannot be run).
  bool asShellExec = false;
};

// In the child: sets everything up and runs the program; 127 when the
// folder or the log cannot be had, or (without asShellExec) the program not run.
[[noreturn]] void StartChild(const ChildStart& start);

// Starts the program as a child that StartChild sets up would, but without
// a copy of this process (posix_spawn): its environment, folder and
// signals are made ready here, in the parent. Not for a program with an
// output log. The child's id, or 0 when none was started: `code` then holds
// the status StartChild would have ended with, and the reason is written
// to the error output.
pid_t SpawnChild(const ChildStart& start, int& code);

}  // namespace tolvik
