#pragma once
// The driver on a real Linux machine: the one place where `menu` calls the
// operating system (processes, signals, the terminal, files).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostfs/driver_host.h"
#include "posix/folder_levels.h"
#include "posix/private_folder.h"

namespace tolvik {

class PosixHost : public DriverHost {
 public:
  // `shellProgram` is the host path of the shell to start. After
  // CatchEndSignals (end_signals.h), no program starts once SIGHUP or
  // SIGTERM came, and a running one is sent the signal too. Locked, the
  // shell is told so, and the driver leaves the terminal's Ctrl+C, Ctrl+Z
  // and quit key to the program that runs: it ignores them for itself for
  // as long as it lives, and continues a program that Ctrl+Z stopped at once.
  explicit PosixHost(std::string shellProgram, bool locked = false);
  ~PosixHost() override;
  PosixHost(const PosixHost&) = delete;
  PosixHost& operator=(const PosixHost&) = delete;

  std::string HoldStartFolder(const std::string& dir) override;
  std::vector<FolderLevel> StartFolderLevels() override { return startLevels_; }
  bool StartFolderExists() override;
  std::vector<FolderLevel> LevelsAbove(const std::string& path) override;
  int StartShell(const std::string& scriptFolder) override;
  int RunCommand(const std::string& dir, const std::string& line, const std::vector<std::string>& args) override;
  CommandEnd RunAuditedCommand(const std::string& dir, const std::string& line,
                               const std::vector<std::string>& args) override;
  // The program started as /bin/sh's `exec` would start it (child_start.h).
  CommandEnd RunFoundProgram(const std::string& dir, const std::string& line, const std::vector<std::string>& args,
                             const std::vector<std::string>& words) override;
  int StartProgram(const ProgramRun& run) override;
  // From now on every command and program starts with exactly these
  // settings ("NAME=value") as its environment, and programs are looked for
  // along the PATH among them (none: along menu's own).
  void SetCommandEnvironment(std::vector<std::string> settings);
  // One more "NAME=value" for the shell's environment, at every start.
  void AddShellSetting(std::string setting);
  void Print(std::string_view text) override;
  void PrintError(std::string_view text) override;
  void ClearScreen() override;
  void Pause() override;
  std::optional<std::string> FindEntry(const std::string& dir, std::string_view name) override;
  bool IsDirectory(const std::string& path) override;
  bool IsProgram(const std::string& path) override;
  std::string SearchPath() override;
  std::optional<HostFileFacts> Facts(const std::string& path) override;
  unsigned UserId() override;
  double Seconds() override;
  std::vector<std::string> ListDirectory(const std::string& dir) override;
  // A regular file only: a FIFO or a device is refused at once. In a folder
  // this host holds, through the folder's descriptor (so are Facts,
  // FindEntry, ListDirectory and RemoveFile).
  FileText ReadFile(const std::string& path) override;
  // Whatever the user names, a pipe or a device too, read to its end as cat would.
  FileText ReadNamedFile(const std::string& path);
  std::string WriteFile(const std::string& path, std::string_view text) override;
  std::string RemoveFile(const std::string& path) override;
  // Each is held by its descriptor, which the driver's own reads, lookups
  // and removals in it go through.
  std::optional<std::string> MakePrivateFolder(std::string& error) override;
  std::string RemovePrivateFolder(const std::string& folder) override;

 private:
  // The private folder that is `dir`, or nothing.
  const PrivateFolder* Held(const std::string& dir) const;
  // The descriptor of the folder `dir` when this host holds it (a private
  // folder, the start folder), else -1.
  int HeldFd(const std::string& dir) const;
  // How Run starts a program besides its folder and arguments: `settings`
  // added to its environment ("NAME=value") or taken out of it (a bare
  // "NAME"), a `startMark` and an `outputLog` as in ProgramRun, the
  // environment of SetCommandEnvironment, and a start as /bin/sh's `exec`
  // (child_start.h).
  struct RunSetup {
    std::vector<std::string> settings{};
    std::string startMark{};
    int startSeconds = 0;
    std::string outputLog{};
    bool commandEnvironment = false;
    bool asShellExec = false;
  };
  // Runs `argv` in `dir` (empty: the held start folder) on this terminal and waits; `killedBy` tells the
  // signal that ended it, 0 when it exited (an exit code may exceed 128 too).
  int Run(const std::string& dir, const std::vector<std::string>& argv, int& killedBy, const RunSetup& setup);
  // A command line of RunCommand, run by /bin/sh.
  int RunLine(const std::string& dir, const std::string& line, const std::vector<std::string>& args, int& killedBy);

  struct SavedTerminal;
  struct SavedSignals;
  std::string shell_;
  bool locked_ = false;
  std::optional<std::vector<std::string>> commandEnv_;  // SetCommandEnvironment's
  std::optional<std::string> commandPath_;              // its PATH
  std::vector<std::string> shellSettings_;              // AddShellSetting's
  std::unique_ptr<SavedSignals> signals_;               // locked: the handlers before the driver's
  std::unique_ptr<SavedTerminal> terminal_;             // empty when stdin is no terminal
  std::vector<std::unique_ptr<PrivateFolder>> folders_;
  HeldFolder start_;
  std::vector<FolderLevel> startLevels_;
};

// Makes `dir` the current directory; the reason when it cannot.
std::optional<std::string> ChangeHostDirectory(const std::string& dir);

// The current directory as a host path.
std::optional<std::string> CurrentHostDirectory();

// The shell "tolvik" beside this program's own executable, else along PATH.
std::optional<std::string> LocateShell();

}  // namespace tolvik
