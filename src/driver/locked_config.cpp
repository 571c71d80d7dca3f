/*
 * Turns the text of a locked configuration file into settings and a list of mistakes.
 * ParseTomlText makes the tree and ConfigReader walks its top-level keys; each handler stores a
 * setting in the shared ConfigReading or appends an error, and the walk goes on, so one run can
 * report several mistakes. Settings returned with errors may be partly filled, so a caller has to
 * look at the errors first.
 */
#include "driver/locked_config.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "driver/toml_text.h"

namespace tolvik {

namespace {

// Compared exactly, so "Daemon" is refused. The message in Facility spells the same list out by
// hand and has to change with it.
constexpr std::array<std::string_view, 12> Facilities = {"auth",   "authpriv", "daemon", "user",   "local0", "local1",
                                                         "local2", "local3",   "local4", "local5", "local6", "local7"};

// Serves one Read call: it keeps references to the caller's label and result, and both must
// outlive it.
class ConfigReader {
 public:
  ConfigReader(const std::string& label, ConfigReading& result) : label_(label), result_(result) {}

  void Read(const toml::table& root) {
    LockedConfig& c = result_.config;
    for (auto&& [key, node] : root) {
      const std::string_view name = key.str();
      if (name == "menu")
        ReadMenus(node);
      else if (name == "idle_timeout")
        ReadIdle(node);
      else if (name == "log_facility")
        c.logFacility = Facility(node);
      else if (name == "log_file")
        c.logFile = AbsolutePath(node, "log_file");
      else if (name == "path")
        c.path = SearchPath(node);
      else if (name == "env")
        ReadEnv(node);
      else if (name == "keep_env")
        ReadKeepEnv(node);
      else
        Error(node, "unknown key '" + std::string(name) +
                        "'; the file holds idle_timeout, log_facility, log_file, path, env, keep_env and [[menu]]");
    }
  }

 private:
  void ErrorAt(unsigned line, const std::string& message) {
    result_.errors.push_back(label_ + ":" + std::to_string(line) + ": " + message);
  }
  void Error(const toml::node& node, const std::string& message) { ErrorAt(node.source().begin.line, message); }

  // value_exact converts nothing, so a bare number is an error, not its digits as text. When
  // nothing comes back the error is already recorded, and callers must not report it again.
  std::optional<std::string> String(const toml::node& node, std::string_view key) {
    const std::optional<std::string_view> text = node.value_exact<std::string_view>();
    if (!text) {
      Error(node, std::string(key) + " must be a string");
      return std::nullopt;
    }
    // TOML can spell a NUL as an escape, and text passed on as a C string would end there.
    if (text->find('\0') != std::string_view::npos) {
      Error(node, std::string(key) + " holds a NUL byte");
      return std::nullopt;
    }
    return std::string(*text);
  }

  std::optional<std::string> AbsolutePath(const toml::node& node, std::string_view key) {
    std::optional<std::string> path = String(node, key);
    if (path && (path->empty() || path->front() != '/')) {
      Error(node, std::string(key) + " must be an absolute path, not '" + *path + "'");
      return std::nullopt;
    }
    return path;
  }

  void ReadIdle(const toml::node& node) {
    if (const std::optional<std::int64_t> n = node.value_exact<std::int64_t>()) {
      // Checked while still 64 bits wide: with a 32-bit unsigned, 4294967296 would narrow to 0,
      // which means no idle logout.
      if (*n < 0 || *n > std::numeric_limits<int>::max()) {
        Error(node, "idle_timeout must not be negative");
        return;
      }
      result_.config.idleSeconds = static_cast<unsigned>(*n);
      return;
    }
    const std::optional<std::string> text = String(node, "idle_timeout");
    if (!text) return;
    if (const std::optional<unsigned> seconds = ParseDuration(*text))
      result_.config.idleSeconds = seconds;
    else
      Error(node, "idle_timeout '" + *text + "' is no duration; write it as \"15m\", \"90s\" or \"1h30m\"");
  }

  std::optional<std::string> Facility(const toml::node& node) {
    std::optional<std::string> name = String(node, "log_facility");
    if (name && !IsLogFacility(*name)) {
      Error(node, "log_facility '" + *name + "' is not one of auth, authpriv, daemon, user, local0 to local7");
      return std::nullopt;
    }
    return name;
  }

  std::optional<std::string> SearchPath(const toml::node& node) {
    std::optional<std::string> path = String(node, "path");
    if (!path) return path;
    // A relative entry would find programs wherever a command happens to stand.
    std::size_t start = 0;
    // In "/usr/bin:/bin" the entries start at 0 and 9. After a trailing colon start equals the
    // size, where substr still gives an empty text, so "/usr/bin:" is refused, as is "": command
    // lookup takes an empty entry for the current folder.
    for (;;) {
      const std::size_t colon = path->find(':', start);
      const std::string entry = path->substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      if (entry.empty() || entry.front() != '/') {
        Error(node, "path '" + *path + "' holds the relative entry '" + entry + "'; every entry must start with /");
        return std::nullopt;
      }
      if (colon == std::string::npos) return path;
      start = colon + 1;
    }
  }

  void ReadEnv(const toml::node& node) {
    const toml::table* table = node.as_table();
    if (table == nullptr) {
      Error(node, "env must be a table of names and strings, as env = { LANG = \"C.UTF-8\" }");
      return;
    }
    for (auto&& [key, value] : *table) {
      const std::string name(key.str());
      if (!IsEnvironmentName(name)) {
        Error(value, "env: '" + name + "' cannot be the name of an environment variable");
        continue;
      }
      if (std::optional<std::string> text = String(value, "env." + name))
        result_.config.env.emplace_back(name, std::move(*text));
    }
  }

  void ReadKeepEnv(const toml::node& node) {
    const toml::array* names = node.as_array();
    if (names == nullptr) {
      Error(node, "keep_env must be an array of names, as keep_env = [\"TZ\", \"LC_*\"]");
      return;
    }
    for (const toml::node& item : *names) {
      std::optional<std::string> name = String(item, "keep_env's entry");
      if (!name) continue;
      // The star is cut off for the check alone: "LC_*" is tested as "LC_", and a lone "*" leaves
      // an empty stem and is refused, so one entry cannot keep every variable. The stem views the
      // characters of name, which may be moved only after the check.
      const std::string_view stem =
          !name->empty() && name->back() == '*' ? std::string_view(*name).substr(0, name->size() - 1) : *name;
      if (!IsEnvironmentName(stem)) {
        Error(item, "keep_env: '" + *name + "' is no variable name (a trailing * keeps every name it begins)");
        continue;
      }
      result_.config.keepEnv.push_back(std::move(*name));
    }
  }

  void ReadMenus(const toml::node& node) {
    const toml::array* menus = node.as_array();
    if (menus == nullptr || !menus->is_array_of_tables()) {
      Error(node, "menu must be [[menu]] tables, each with group or user and folder");
      return;
    }
    for (const toml::node& item : *menus) ReadMenu(*item.as_table());
  }

  // Stores the table only when it gets past each return below. An unknown key is reported without
  // a return, so its table can still land in menus beside the error.
  void ReadMenu(const toml::table& table) {
    MenuChoice choice;
    choice.line = table.source().begin.line;
    for (auto&& [key, node] : table)
      if (key.str() != "group" && key.str() != "user" && key.str() != "folder")
        Error(node, "unknown key '" + std::string(key.str()) + "' in [[menu]]; it holds group or user, and folder");
    const toml::node* group = table.get("group");
    const toml::node* user = table.get("user");
    const toml::node* folder = table.get("folder");
    // True when both keys are missing and also when both are given; past this point exactly one of
    // the two pointers is set.
    if ((group == nullptr) == (user == nullptr)) {
      ErrorAt(choice.line, "[[menu]] needs one of group = \"NAME\" or user = \"NAME\"");
      return;
    }
    if (folder == nullptr) {
      ErrorAt(choice.line, "[[menu]] without folder = \"/absolute/path\"");
      return;
    }
    choice.kind = group ? MenuChoice::Kind::Group : MenuChoice::Kind::User;
    const toml::node& who = group ? *group : *user;
    // Both values are read before either is tested, so a bad name and a bad folder show up in one
    // run.
    std::optional<std::string> name = String(who, group ? "group" : "user");
    std::optional<std::string> path = AbsolutePath(*folder, "folder");
    if (!name || !path) return;
    if (name->empty() || (user && *name == "*")) {
      Error(who, group ? "group must name a group, or be \"*\" for everyone" : "user must name a user");
      return;
    }
    choice.name = std::move(*name);
    choice.folder = std::move(*path);
    // Kind and name together must be unique: group "staff" and user "staff" may both stand, while
    // a second group "staff" is an error and the first stays stored.
    for (const MenuChoice& earlier : result_.config.menus) {
      if (earlier.kind == choice.kind && earlier.name == choice.name) {
        Error(who, "[[menu]] for '" + choice.name + "' again; the first is on line " + std::to_string(earlier.line));
        return;
      }
    }
    result_.config.menus.push_back(std::move(choice));
  }

  const std::string& label_;
  ConfigReading& result_;
};

}  // namespace

// For "1h30m" the loop runs twice: 1 * 3600 gives 3600, then 30 * 60 is added for 5400. Only "0"
// may go without a unit; "90" is refused.
std::optional<unsigned> ParseDuration(std::string_view text) {
  if (text == "0") return 0u;
  if (text.empty()) return std::nullopt;
  unsigned long long total = 0;
  std::size_t i = 0;
  char lastUnit = 0;
  while (i < text.size()) {
    unsigned long long n = 0;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      n = n * 10 + static_cast<unsigned>(text[i] - '0');
      // Tested at each digit, so a long run of digits cannot overflow n, and n * scale fits in 64
      // bits too.
      if (n > std::numeric_limits<int>::max()) return std::nullopt;
      ++i;
    }
    if (i == digits || i == text.size()) return std::nullopt;
    const char unit = text[i++];
    const unsigned scale = unit == 'h' ? 3600 : unit == 'm' ? 60 : unit == 's' ? 1 : 0;
    // Each unit once, the larger first: "1h30m", not "30m1h".
    const auto rank = [](char u) { return u == 'h' ? 3 : u == 'm' ? 2 : u == 's' ? 1 : 4; };
    // "30m1h" fails on 3 >= 2 and "5m5m" on 2 >= 2; a lastUnit of 0 lets the first unit pass.
    if (scale == 0 || (lastUnit != 0 && rank(unit) >= rank(lastUnit))) return std::nullopt;
    lastUnit = unit;
    total += n * scale;
    // With a 32-bit int, "596523h" is 2147482800 and passes, while "596524h" is 2147486400 and is
    // refused.
    if (total > std::numeric_limits<int>::max()) return std::nullopt;
  }
  return static_cast<unsigned>(total);
}

bool IsLogFacility(std::string_view name) {
  for (std::string_view facility : Facilities)
    if (facility == name) return true;
  return false;
}

bool IsEnvironmentName(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  // Plain ranges instead of isalnum keep the answer independent of the locale; '=', NUL and bytes
  // beyond ASCII are refused.
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

ConfigReading ParseLockedConfig(std::string_view text, const std::string& label) {
  ConfigReading result;
  const std::optional<toml::table> root = ParseTomlText(text, label, result.errors);
  if (!root) return result;
  ConfigReader(label, result).Read(*root);
  // The keys come in their own order; the lines in the file's.
  const auto lineOf = [&label](const std::string& error) {
    // Skips the label and its colon by length, so a colon inside the label does not matter;
    // strtoul stops at the colon after the number. Errors from ParseTomlText have to start the
    // same way to be sorted rightly.
    return std::strtoul(error.c_str() + label.size() + 1, nullptr, 10);
  };
  std::stable_sort(result.errors.begin(), result.errors.end(),
                   [&](const std::string& a, const std::string& b) { return lineOf(a) < lineOf(b); });
  return result;
}

const char* DefaultLockedConfigPath() { return TOLVIK_LOCKED_CONFIG; }

}  // namespace tolvik
