// `menu`: the loop that runs the shell and the scripts it leaves behind.

#include <cstdio>
#include <string>
#include <vector>

#include "driver/batch_interpreter.h"
#include "driver/dos_options.h"
#include "driver/locked_login.h"
#include "driver/menu_loop.h"
#include "driver/options.h"
#include "posix/audit_output.h"
#include "posix/posix_host.h"

namespace {

constexpr int BadUsage = 2;
constexpr int ShellMissing = 127;

int Complain(const std::string& message, int code) {
  std::fputs(("menu: " + message + "\n").c_str(), stderr);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tolvik;
  const DriverOptions options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.action) {
    case DriverOptions::Action::Help:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case DriverOptions::Action::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case DriverOptions::Action::Error:
      return Complain(options.error + "\nTry 'menu --help' for more information.", BadUsage);
    case DriverOptions::Action::Run:
      break;
  }

  for (const std::string& dir : options.directories) {
    if (const std::optional<std::string> why = ChangeHostDirectory(dir))
      return Complain("cannot change to '" + dir + "': " + *why, BadUsage);
  }
  const std::optional<std::string> shell = LocateShell();
  if (!shell) return Complain("cannot find the shell 'tolvik' beside this program or on PATH", ShellMissing);
  PosixHost host(*shell, options.locked);
  LockedSettings locked;
  if (options.locked) {
    if (const std::optional<std::string> why = ReadLockedSettings(options, host, locked)) return Complain(*why, BadUsage);
    if (locked.folder) {
      if (const std::optional<std::string> why = ChangeHostDirectory(*locked.folder))
        return Complain("--locked: cannot change to '" + *locked.folder + "': " + *why, BadUsage);
    }
  }
  const std::optional<std::string> startDir = CurrentHostDirectory();
  if (!startDir) return Complain("cannot read the current directory", 1);
  std::optional<AuditLog> audit;
  if (options.locked) {
    audit.emplace(locked.account.name, LoginId());
    if (const std::optional<std::string> why = BeginLockedLogin(locked, *startDir, host, *audit))
      return Complain(*why, BadUsage);
  }
  DosSession session;
  session.drives.SetDir('C', SplitHostPath(*startDir));
  session.pauseAfterCommand = options.pause;
  session.locked = options.locked;
  session.dosbox = DosBoxSettingsFrom(options, *startDir);
  std::string error;
  if (!MapDrives(options.drives, *startDir, host, session.drives, error)) return Complain(error, BadUsage);
  session.audit = audit ? &*audit : nullptr;
  const int code = RunMenuLoop(session, host);
  if (audit) EndLockedLogin(session, code, *audit);
  return code;
}
