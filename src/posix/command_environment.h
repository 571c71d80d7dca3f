#pragma once
// The environment that a locked login's commands start with, put in place
// in the child between fork and exec.

#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// Empties the process's environment, then sets each "NAME=value".
void ReplaceEnvironment(const std::vector<std::string>& settings);

// This process's own environment, as "NAME=value" settings.
std::vector<std::string> CurrentEnvironment();

// The value of `name` among such settings; nothing when it is not set.
std::optional<std::string> SettingOf(const std::vector<std::string>& settings, const std::string& name);

}  // namespace tolvik
