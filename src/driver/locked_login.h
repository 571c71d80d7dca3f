#pragma once
// A locked login from its start to its end: the configuration file read
// and checked, the options laid over it, the menu folder chosen by group,
// the audit log opened, and the environment of its commands.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/audit_log.h"
#include "driver/batch_interpreter.h"
#include "driver/locked_config.h"
#include "driver/options.h"
#include "hostfs/driver_host.h"
#include "posix/posix_host.h"
#include "posix/user_account.h"

namespace tolvik {

struct LockedSettings {
  std::string configFile;  // the file read; empty when there was none
  LockedConfig config;
  UserAccount account;
  std::optional<std::string> folder;  // chosen by [[menu]]; nothing: the start folder
  unsigned idleSeconds = 0;           // 0: no idle logout
  std::optional<std::string> logFile;
  std::string logFacility = "authpriv";
};

// Reads the configuration (options.configFile, else the default place,
// where a missing file means no settings), checks it by the ownership rule
// of the menu folder, and lays the options over it. The refusal, in
// lines without the program's name, when the login may not start.
std::optional<std::string> ReadLockedSettings(const DriverOptions& options, DriverHost& host, LockedSettings& settings);

// Opens the audit log (saying on standard error when its file cannot be
// written), checks the start folder as LockedStartRefusal does, writes the
// start line, and gives the commands their environment and the shell its
// idle time. The refusal when the login may not start, also logged.
std::optional<std::string> BeginLockedLogin(const LockedSettings& settings, const std::string& startDir,
                                            PosixHost& host, AuditLog& audit);

// The logout line, once the loop has ended with `code`, or by the signal
// `endSignal` (SIGHUP, SIGTERM) when that is not 0.
void EndLockedLogin(const DosSession& session, int code, int endSignal, AuditLog& audit);

// The same file read and checked for `mnu check --config`: its problems,
// one line each; empty when there are none.
std::vector<std::string> CheckLockedConfigFile(const std::string& path, DriverHost& host, LockedConfig& config);

}  // namespace tolvik
