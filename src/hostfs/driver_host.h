#pragma once
// What the loop driver needs from the machine: starting the shell and the
// commands of a script, the terminal's output, and a few questions about the
// file system. The real machine is PosixHost; tests stand in their own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dos_levels.h"
#include "hostfs/folder_level.h"

namespace tolvik {

// The outcome of reading a whole file.
struct FileText {
  enum class State { Read, Missing, Failed };
  State state = State::Missing;
  std::string text;   // the contents when Read
  std::string error;  // the reason when Failed
};

// What a locked start checks of a folder or a file: unlike hostfs::FileStatus
// (what stat gives), it holds the answers of the driver's machine on access,
// whether the user that menu runs as may read and write it, ACLs and root's
// rights counted.
struct HostFileFacts {
  bool isDirectory = false;
  bool isRegular = false;
  bool readable = false;  // by the user that menu runs as
  bool writable = false;  // by that user, whatever grants it
  unsigned owner = 0;     // user id
  unsigned mode = 0;      // the permission bits
  std::uint64_t size = 0;
};

// A program that the driver starts itself, without /bin/sh.
struct ProgramRun {
  std::string dir;                // where it runs
  std::vector<std::string> argv;  // argv[0] is the program's host path
  // A file that the program writes once it is going. When it has not
  // appeared after `startSeconds`, the program is stopped: for programs that
  // may hang before they start. Empty: no watch.
  std::string startMark;
  int startSeconds = 0;
  // A new file for the program's standard output and error, made only for
  // it (0600, never over a name that is taken). Empty: the terminal.
  std::string outputLog;
};

// How a command ended: the signal that ended it, else 0 and its exit status.
struct CommandEnd {
  int status = 0;
  int signal = 0;
};

// FindEntry and IsDirectory, what DOS paths are resolved with, come from
// DirectoryLookup.
class DriverHost : public DirectoryLookup {
 public:
  // Holds host folder `dir`, the start folder, by a descriptor, reached as
  // folder_levels.h says: every start of the shell is there, wherever the
  // folder is moved to. Empty, or the reason it cannot be held.
  virtual std::string HoldStartFolder(const std::string& dir) = 0;
  // The folders from / down to the held start folder, as they were reached.
  virtual std::vector<FolderLevel> StartFolderLevels() = 0;
  // False once the held start folder has been removed.
  virtual bool StartFolderExists() = 0;
  // The folders from / down to the one that really holds the file `path`
  // (its links resolved), reached as folder_levels.h says; empty when they
  // cannot be reached.
  virtual std::vector<FolderLevel> LevelsAbove(const std::string& path) = 0;

  // Starts the shell in the held start folder on this terminal, telling it
  // to write its launch script into `scriptFolder` (the loop's private
  // folder), and waits for it: its exit code, or 128 plus the signal that
  // ended it.
  virtual int StartShell(const std::string& scriptFolder) = 0;

  // Runs `line` with /bin/sh -c in host directory `dir`, `args` its
  // arguments ($1 on, "$@" in the line), and waits: its status.
  virtual int RunCommand(const std::string& dir, const std::string& line, const std::vector<std::string>& args) = 0;

  // As RunCommand, telling an exit status from a signal, for the audit log
  // of a locked run.
  virtual CommandEnd RunAuditedCommand(const std::string& dir, const std::string& line,
                                       const std::vector<std::string>& args) {
    return {RunCommand(dir, line, args), 0};
  }

  // As RunAuditedCommand for a line whose program the driver found (and,
  // locked, checked) and whose words /bin/sh would hand on as they stand:
  // `words` are the program and its arguments as /bin/sh would run them
  // (base/shell_exec.h, PlainCommandWords). The real machine starts the
  // program without /bin/sh.
  virtual CommandEnd RunFoundProgram(const std::string& dir, const std::string& line,
                                     const std::vector<std::string>& args, const std::vector<std::string>& words) {
    (void)words;
    return RunAuditedCommand(dir, line, args);
  }

  // Starts the program on this terminal and waits: its exit code, 127 when
  // it could not be started, or 128 plus the signal that ended it.
  virtual int StartProgram(const ProgramRun& run) = 0;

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

  // Nothing when there is no such entry (a link is followed).
  virtual std::optional<HostFileFacts> Facts(const std::string& path) = 0;
  // The user id that menu runs as.
  virtual unsigned UserId() = 0;
  // Seconds on a clock that only goes forward.
  virtual double Seconds() = 0;
  // The names in `dir` in the order the file system gives them, "." and ".."
  // left out; empty when it cannot be read.
  virtual std::vector<std::string> ListDirectory(const std::string& dir) = 0;

  virtual FileText ReadFile(const std::string& path) = 0;
  // Writes a whole file, replacing one that is there. Empty, or the reason it failed.
  virtual std::string WriteFile(const std::string& path, std::string_view text) = 0;
  // Removes a file; a missing file counts as removed. Empty, or the reason it failed.
  virtual std::string RemoveFile(const std::string& path) = 0;

  // A new folder only this user may enter, for files handed to programs;
  // empty with `error` set when none can be made.
  virtual std::optional<std::string> MakePrivateFolder(std::string& error) = 0;
  // Removes it with everything in it. Empty, or the reason it failed.
  virtual std::string RemovePrivateFolder(const std::string& folder) = 0;
};

}  // namespace tolvik
