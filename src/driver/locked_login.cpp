/*
 * Carries a locked login from its settings to its logout line. ReadLockedSettings must come first,
 * as BeginLockedLogin works from what it filled in; EndLockedLogin then needs the audit log that
 * BeginLockedLogin opened. The first two return the text of a refusal, or nothing when the login
 * may go on. ReadConfig serves both the login and the separate check of a file, so both apply the
 * same rules.
 */
#include "driver/locked_login.h"

#include <cstdlib>

#include "base/driver_mark.h"
#include "driver/command_env.h"
#include "driver/locked_start.h"
#include "driver/menu_by_group.h"
#include "posix/audit_output.h"
#include "posix/command_environment.h"
#include "posix/file_facts.h"

namespace tolvik {

namespace {

// Nothing and no problem for a missing file that nobody named.
std::vector<std::string> ReadConfig(const std::string& path, bool named, DriverHost& host, LockedConfig& config,
                                    bool& found) {
  HostFileFacts facts;
  const FileText text = ReadFileWithFacts(path, facts);
  found = text.state == FileText::State::Read;
  if (text.state == FileText::State::Missing)
    return named ? std::vector<std::string>{path + ": No such file or directory"} : std::vector<std::string>{};
  if (text.state == FileText::State::Failed) return {path + ": " + text.error};
  // Comes before parsing, so a file that its user could change supplies no setting at all. A mode
  // of 0664, for example, is refused because the group may write, even when root runs this.
  if (std::optional<std::string> why = LockedOwnershipProblem(path, facts, host.UserId())) return {*why};
  ConfigReading reading = ParseLockedConfig(text.text, path);
  // Handed over even when there are errors, so the config counts only if the returned list is
  // empty.
  config = std::move(reading.config);
  return reading.errors;
}

// One refusal of several lines, each after the first with menu's own prefix
// as the program entry gives the first.
std::string Lines(const std::vector<std::string>& lines) {
  // Two lines "a" and "b" become "a", a line break, then "menu: b".
  std::string all;
  for (const std::string& line : lines) all += (all.empty() ? "" : "\nmenu: ") + line;
  return all;
}

}  // namespace

std::optional<std::string> ReadLockedSettings(const DriverOptions& options, DriverHost& host,
                                              LockedSettings& settings) {
  const bool named = !options.configFile.empty();
  const std::string path = named ? options.configFile : DefaultLockedConfigPath();
  bool found = false;
  if (std::vector<std::string> problems = ReadConfig(path, named, host, settings.config, found); !problems.empty())
    return Lines(problems);
  // Stays empty when the default file is missing, and BeginLockedLogin then leaves config= out of
  // the start line.
  if (found) settings.configFile = path;
  const LockedConfig& config = settings.config;

  const std::optional<UserAccount> account = AccountOf(host.UserId());
  if (!account) return "--locked: user " + std::to_string(host.UserId()) + " has no account";
  settings.account = *account;

  // An option wins over the file, and the file over the default. What counts is whether a value is
  // present, so an option of 0 switches the idle logout off even when the file says "15m".
  settings.idleSeconds = options.idleSeconds.value_or(config.idleSeconds.value_or(0));
  settings.logFile = options.logFile ? options.logFile : config.logFile;
  settings.logFacility = options.logFacility.value_or(config.logFacility.value_or("authpriv"));
  // -C names the folder itself, and wins over the tables.
  if (options.directories.empty() && !config.menus.empty()) {
    // Once the file has tables, a user whom none of them fits is refused rather than sent to the
    // start folder.
    const MenuChoice* choice = ChooseMenu(config.menus, settings.account);
    if (choice == nullptr) return "--locked: " + NoMenuFor(settings.account, path);
    settings.folder = choice->folder;
  }
  return std::nullopt;
}

std::optional<std::string> BeginLockedLogin(const LockedSettings& settings, const std::string& startDir,
                                            PosixHost& host, AuditLog& audit) {
  // Opened before the folder is checked, so that a refusal can be logged too. A problem with the
  // log is printed but does not stop the login.
  if (std::optional<std::string> note = audit.Open(settings.logFile, settings.logFacility))
    host.PrintError("menu: " + *note + "\n");
  if (std::optional<std::string> why = LockedStartRefusal(startDir, host)) {
    audit.Write("refused", "reason=" + AuditText(*why));
    return why;
  }
  std::string fields = "tty=" + AuditText(TerminalName());
  if (const char* ssh = std::getenv("SSH_CLIENT")) fields += " ssh=" + AuditText(ssh);
  fields += " folder=" + AuditText(startDir);
  if (!settings.configFile.empty()) fields += " config=" + AuditText(settings.configFile);
  audit.Write("start", fields);
  host.SetCommandEnvironment(LockedCommandEnvironment(settings.config, settings.account, CurrentEnvironment()));
  if (settings.idleSeconds > 0)
    host.AddShellSetting(std::string(IdleSecondsVariable) + "=" + std::to_string(settings.idleSeconds));
  return std::nullopt;
}

void EndLockedLogin(const DosSession& session, int code, int endSignal, AuditLog& audit) {
  // The signal goes first, whatever code holds: 15 gives "signal signal=15". Otherwise an idle
  // logout wins over the code, and a code of 3 gives "exit status=3".
  if (endSignal != 0) return audit.WriteLogout("signal signal=" + std::to_string(endSignal));
  audit.WriteLogout(session.idleLogout ? "idle" : code == 0 ? "leave" : "exit status=" + std::to_string(code));
}

std::vector<std::string> CheckLockedConfigFile(const std::string& path, DriverHost& host, LockedConfig& config) {
  bool found = false;
  // Passing true makes a missing file a problem here, even at the default path.
  return ReadConfig(path, true, host, config, found);
}

}  // namespace tolvik
