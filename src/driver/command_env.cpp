/*
 * Builds the environment of a locked login's commands from an empty list, so a login setting gets
 * in only by matching a kept name. Settings holds the list and replaces a value whose name is
 * already there, which makes the order of the calls in LockedCommandEnvironment decide which value
 * wins.
 */
#include "driver/command_env.h"

#include <string_view>

namespace tolvik {

namespace {

// The name of a "NAME=value" setting.
std::string_view NameOf(std::string_view setting) { return setting.substr(0, setting.find('=')); }

// "LC_*" matches "LC_ALL" by its first three characters; without the star the whole name must be
// equal, and case counts.
bool Matches(std::string_view pattern, std::string_view name) {
  if (!pattern.empty() && pattern.back() == '*')
    return name.substr(0, pattern.size() - 1) == pattern.substr(0, pattern.size() - 1);
  return name == pattern;
}

class Settings {
 public:
  void Set(std::string_view name, std::string_view value) {
    std::string setting = std::string(name) + "=" + std::string(value);
    for (std::string& earlier : list_) {
      if (NameOf(earlier) == name) {
        earlier = std::move(setting);
        return;
      }
    }
    list_.push_back(std::move(setting));
  }
  // Every setting of `login` whose name matches the pattern.
  void Keep(std::string_view pattern, const std::vector<std::string>& login) {
    for (const std::string& setting : login) {
      const std::size_t eq = setting.find('=');
      // An entry without "=" or with an empty name is passed over.
      if (eq == std::string::npos || eq == 0) continue;
      if (Matches(pattern, NameOf(setting))) Set(NameOf(setting), std::string_view(setting).substr(eq + 1));
    }
  }
  std::vector<std::string> Take() { return std::move(list_); }

 private:
  std::vector<std::string> list_;
};

}  // namespace

std::vector<std::string> LockedCommandEnvironment(const LockedConfig& config, const UserAccount& account,
                                                  const std::vector<std::string>& login) {
  Settings env;
  env.Set("PATH", config.path.value_or(DefaultLockedPath));
  env.Set("HOME", account.home);
  env.Set("USER", account.name);
  env.Set("LOGNAME", account.name);
  for (const char* kept : {"TERM", "LANG", "LC_*"}) env.Keep(kept, login);
  env.Set("SHELL", "/bin/false");
  env.Set("LESSSECURE", "1");
  // Coming after the fixed settings, a kept name such as SHELL replaces its value above, and env
  // in turn replaces both.
  for (const std::string& kept : config.keepEnv) env.Keep(kept, login);
  for (const auto& [name, value] : config.env) env.Set(name, value);
  return env.Take();
}

}  // namespace tolvik
