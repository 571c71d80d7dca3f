#pragma once
// The administrator's settings for `menu --locked`, one TOML file
// (tolvik-locked.toml(5)): which menu folder each group or user gets, the
// idle time, where the audit lines go, and the environment of commands.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvik {

// One [[menu]] table: the folder for a group's members, or for one user.
struct MenuChoice {
  enum class Kind { Group, User };
  Kind kind = Kind::Group;
  std::string name;    // a group or user name; "*" (a group) for everyone else
  std::string folder;  // an absolute host path
  unsigned line = 0;   // where the table starts, for messages
};

struct LockedConfig {
  std::vector<MenuChoice> menus;                         // in the file's order
  std::optional<unsigned> idleSeconds;                   // 0: no idle logout
  std::optional<std::string> logFacility;                // a syslog facility's name
  std::optional<std::string> logFile;                    // instead of syslog
  std::optional<std::string> path;                       // PATH of the commands
  std::vector<std::pair<std::string, std::string>> env;  // set for commands, in order
  std::vector<std::string> keepEnv;                      // names (or "NAME*" prefixes) kept from the login
};

struct ConfigReading {
  LockedConfig config;
  std::vector<std::string> errors;  // "FILE:LINE: message"; empty when the file is right
};

// Reads the text of the file `label` names. Unknown keys, values of the
// wrong kind and impossible values are errors, each with its line.
ConfigReading ParseLockedConfig(std::string_view text, const std::string& label);

// "15m", "90s", "1h30m", "2h", "0": seconds; nothing when it is no duration.
std::optional<unsigned> ParseDuration(std::string_view text);

// The syslog facilities a configuration may name.
bool IsLogFacility(std::string_view name);

// A name that may stand in the environment: letters, digits and '_', not
// starting with a digit.
bool IsEnvironmentName(std::string_view name);

// The file `menu --locked` reads when no --config names another.
const char* DefaultLockedConfigPath();

}  // namespace tolvik
