#pragma once
// What the loop driver needs from the machine: starting the shell and the
// commands of a script, the terminal's output, and a few questions about the
// file system. The real machine is PosixHost; tests stand in their own.

#include <optional>
#include <string>
#include <string_view>

#include "base/dos_levels.h"

namespace tolvik {

// The outcome of reading a whole file.
struct FileText {
  enum class State { Read, Missing, Failed };
  State state = State::Missing;
  std::string text;   // the contents when Read
  std::string error;  // the reason when Failed
};

// FindEntry and IsDirectory, what DOS paths are resolved with, come from
// DirectoryLookup.
class DriverHost : public DirectoryLookup {
 public:
  // Makes the loop's private folder for its launch scripts (mode 0700, under
  // XDG_RUNTIME_DIR or the system's temporary folder). Empty, with `error`
  // set, when it cannot be made.
  virtual std::string MakeScriptFolder(std::string& error) = 0;
  // Removes that folder with what is left in it.
  virtual void RemoveScriptFolder(const std::string& folder) = 0;

  // Starts the shell in host directory `dir` on this terminal, telling it to
  // write its launch script into `scriptFolder`, and waits for it: its exit
  // code, or 128 plus the signal that ended it.
  virtual int RunShell(const std::string& dir, const std::string& scriptFolder) = 0;

  // Runs `line` with /bin/sh -c in host directory `dir` and waits: its status.
  virtual int RunCommand(const std::string& dir, const std::string& line) = 0;

  // Standard output, and the error output for the driver's own complaints.
  virtual void Print(std::string_view text) = 0;
  virtual void PrintError(std::string_view text) = 0;
  virtual void ClearScreen() = 0;

  // Waits until the user has read a command's output.
  virtual void Pause() = 0;

  // A regular file that may be executed.
  virtual bool IsProgram(const std::string& path) = 0;
  // The program search path, as in PATH.
  virtual std::string SearchPath() = 0;

  virtual FileText ReadFile(const std::string& path) = 0;
  // Removes a file; a missing file counts as removed. Empty, or the reason it failed.
  virtual std::string RemoveFile(const std::string& path) = 0;
};

}  // namespace tolvik
