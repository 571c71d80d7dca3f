/*
 * Reads and rebuilds the process environment as "NAME=value" strings, and keeps in PosixHost the
 * settings meant for commands. A command's result is split here into an exit code or a signal.
 */
#include "posix/command_environment.h"

#include <unistd.h>

#include <cstdlib>

#include "posix/posix_host.h"

namespace tolvik {

void ReplaceEnvironment(const std::vector<std::string>& settings) {
  clearenv();
  for (const std::string& setting : settings) {
    const std::size_t eq = setting.find('=');
    // "PATH" and "=x" are dropped, while "A=" stays and sets an empty value.
    if (eq == std::string::npos || eq == 0) continue;
    // setenv copies both strings, and the 1 lets a later setting of the same name win.
    setenv(setting.substr(0, eq).c_str(), setting.c_str() + eq + 1, 1);
  }
}

std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> settings;
  // environ itself can be null, as after clearenv.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) settings.emplace_back(*entry);
  return settings;
}

// The name must be followed by "=", so PATH does not match "PATHEXT=x".
std::optional<std::string> SettingOf(const std::vector<std::string>& settings, const std::string& name) {
  for (const std::string& setting : settings)
    if (setting.size() > name.size() && setting.compare(0, name.size(), name) == 0 && setting[name.size()] == '=')
      return setting.substr(name.size() + 1);
  return std::nullopt;
}

// A locked run's commands: their end told apart from a signal's, and their
// environment set once for all of them.
CommandEnd PosixHost::RunAuditedCommand(const std::string& dir, const std::string& line,
                                        const std::vector<std::string>& args) {
  int killedBy = 0;
  // If killedBy comes back as 15 the result is {0, 15}; if it stays 0, code 3 gives {3, 0}.
  const int code = RunLine(dir, line, args, killedBy);
  return {killedBy != 0 ? 0 : code, killedBy};
}

void PosixHost::AddShellSetting(std::string setting) { shellSettings_.push_back(std::move(setting)); }

void PosixHost::SetCommandEnvironment(std::vector<std::string> settings) {
  // PATH is looked up before the move, which leaves `settings` without dependable contents.
  commandPath_ = SettingOf(settings, "PATH");
  commandEnv_ = std::move(settings);
}

}  // namespace tolvik
