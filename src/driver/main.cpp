// `menu`: the loop that runs the shell and the scripts it leaves behind.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command_words.h"
#include "cli/standard_output.h"
#include "driver/batch_interpreter.h"
#include "driver/dos_options.h"
#include "driver/locked_login.h"
#include "driver/options.h"
#include "driver/outside_loop.h"
#include "posix/audit_output.h"
#include "posix/end_signals.h"
#include "posix/posix_host.h"

namespace {

// Also the exit code when a folder cannot be entered or held, a drive cannot be mapped, or a
// locked start is refused.
constexpr int BadUsage = 2;
constexpr int ShellMissing = 127;

// Hands the code back so that a caller can report and return in one statement.
int Complain(const std::string& message, int code) {
  std::fputs(("menu: " + message + "\n").c_str(), stderr);
  return code;
}

// Everything after the options, with the host that the loop runs on.
int RunDriver(const tolvik::DriverOptions& options) {
  using namespace tolvik;

  // Each change starts from the folder reached by the one before, so "-C /srv -C games" ends in
  // /srv/games.
  for (const std::string& dir : options.directories) {
    if (const std::optional<std::string> why = ChangeHostDirectory(dir))
      return Complain("cannot change to '" + dir + "': " + *why, BadUsage);
  }
  const std::optional<std::string> shell = LocateShell();
  if (!shell) return Complain("cannot find the shell 'tolvik' beside this program or on PATH", ShellMissing);
  PosixHost host(*shell, options.locked);
  LockedSettings locked;
  if (options.locked) {
    // A folder from the locked settings is entered after the -C folders, so a relative one is
    // taken from where they led.
    if (const std::optional<std::string> why = ReadLockedSettings(options, host, locked))
      return Complain(*why, BadUsage);
    if (locked.folder) {
      if (const std::optional<std::string> why = ChangeHostDirectory(*locked.folder))
        return Complain("--locked: cannot change to '" + *locked.folder + "': " + *why, BadUsage);
    }
  }
  // Read only after every change of folder above: the held folder, the locked login, drive C:, the
  // DOSBox settings and relative drive folders all depend on this one path.
  const std::optional<std::string> startDir = CurrentHostDirectory();
  if (!startDir) return Complain("cannot read the current directory", 1);
  // Here an empty string means success, unlike the optional reasons above.
  if (const std::string why = host.HoldStartFolder(*startDir); !why.empty())
    return Complain("cannot hold the start folder " + why, BadUsage);
  // Declared outside the block because session.audit points at it until the loop has ended.
  std::optional<AuditLog> audit;
  if (options.locked) {
    audit.emplace(locked.account.name, LoginId());
    if (const std::optional<std::string> why = BeginLockedLogin(locked, *startDir, host, *audit))
      return Complain(*why, BadUsage);
  }
  DosSession session;
  // C: stands for the host's root directory, so the start folder becomes the current directory of
  // C:.
  session.drives.SetDir('C', SplitHostPath(*startDir));
  session.pauseAfterCommand = options.pause;
  session.locked = options.locked;
  session.dosbox = DosBoxSettingsFrom(options, *startDir);
  session.dosbox.screen =
      DosBoxScreenOf(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
  std::string error;
  if (!MapDrives(options.drives, *startDir, host, session.drives, error)) return Complain(error, BadUsage);
  // Null unless locked, so code that uses it has to test it first.
  session.audit = audit ? &*audit : nullptr;
  const int code = RunOutsideLoop(session, host);
  // The signal is passed along here because main raises it only after this function has returned
  // and its host and session are destroyed.
  if (audit) EndLockedLogin(session, code, PendingEndSignal(), *audit);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tolvik;
  CheckStandardOutputAtExit("menu");
  const DriverOptions options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.action) {
    case DriverOptions::Action::Help:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case DriverOptions::Action::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case DriverOptions::Action::Error:
      std::fputs(UsageMistake("menu", options.error).c_str(), stderr);
      return BadUsage;
    case DriverOptions::Action::CommandRefused:
      return Complain("runs no commands from the command line", 1);
    case DriverOptions::Action::Run:
      break;
  }
  // Must come before RunDriver: uncaught, SIGHUP or SIGTERM would end the process at once, and no
  // destructor in RunDriver would run.
  CatchEndSignals();
  const int code = RunDriver(options);
  // Ended by SIGHUP or SIGTERM: everything is cleaned up, the terminal given back.
  RaiseEndSignal();
  return code;
}
