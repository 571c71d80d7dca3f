#include "base/shell_exec.h"

#include <string>

namespace tolvik {

namespace {

// Whether a control operator stands outside quotes, as /bin/sh reads them:
// nothing is special inside '...', and inside "..." and outside quotes a
// backslash takes the next character literally.
bool JoinsCommands(std::string_view line) {
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote == '\'') {
      if (c == '\'') quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (quote == '"') {
      if (c == '"') quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';' || c == '&' || c == '|' || c == '(' || c == ')' || c == '\n') {
      return true;
    }
  }
  return quote != 0;  // unbalanced: the shell's own message, unchanged
}

// Characters that mean nothing to /bin/sh anywhere in a word.
bool IsPlain(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("%+,-./:=@_").find(c) != std::string_view::npos;
}

bool IsShellName(std::string_view name) {
  if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
  for (char c : name)
    if (!IsPlain(c) || std::string_view("%+,-./:=@").find(c) != std::string_view::npos) return false;
  return true;
}

// The shell splits a command into words at these alone.
bool IsWordBreak(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string ExecInPlace(std::string_view line) {
  if (!line.starts_with("'/") || JoinsCommands(line)) return std::string(line);
  return "exec " + std::string(line);
}

std::optional<std::vector<std::string>> PlainCommandWords(std::string_view line, const std::vector<std::string>& args) {
  if (!line.starts_with("'/")) return std::nullopt;
  std::vector<std::string> words;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && IsWordBreak(line[i])) ++i;
    if (i == line.size()) return words;
    const std::size_t after = i + ArgumentsWord.size();
    if (line.substr(i, ArgumentsWord.size()) == ArgumentsWord && (after == line.size() || IsWordBreak(line[after]))) {
      words.insert(words.end(), args.begin(), args.end());
      i = after;
      continue;
    }
    std::string word;
    while (i < line.size() && !IsWordBreak(line[i])) {
      const char c = line[i++];
      if (c == '\'') {
        const std::size_t close = line.find('\'', i);
        if (close == std::string_view::npos) return std::nullopt;
        word.append(line.substr(i, close - i));
        i = close + 1;
      } else if (c == '\\' && i < line.size() && line[i] >= ' ' && line[i] <= '~') {
        // The next character as it stands, as QuoteForShell writes a quote.
        word.push_back(line[i++]);
      } else if (IsPlain(c)) {
        word.push_back(c);
      } else {
        return std::nullopt;
      }
    }
    // A NUL ends /bin/sh's own line early: such a line still goes to it.
    if (word.find('\0') != std::string::npos) return std::nullopt;
    words.push_back(std::move(word));
  }
}

std::vector<std::string> ShellEnvironment(const std::vector<std::string>& settings, long parent,
                                          const std::string& pwd) {
  std::vector<std::string> kept;
  const auto set = [&](std::string_view name, const std::string& value) {
    for (std::string& setting : kept)
      if (setting.size() > name.size() && setting[name.size()] == '=' && setting.starts_with(name)) {
        setting = std::string(name) + "=" + value;
        return;
      }
    kept.push_back(std::string(name) + "=" + value);
  };
  bool hasIfs = false, hasOptind = false, hasParent = false;
  for (const std::string& setting : settings) {
    const std::size_t eq = setting.find('=');
    if (eq == std::string::npos || !IsShellName(std::string_view(setting).substr(0, eq))) continue;
    const std::string name = setting.substr(0, eq);
    hasIfs = hasIfs || name == "IFS";
    hasOptind = hasOptind || name == "OPTIND";
    hasParent = hasParent || name == "PPID";
    set(name, setting.substr(eq + 1));
  }
  // Its own values of these, exported where the environment had them.
  if (hasIfs) set("IFS", " \t\n");
  if (hasOptind) set("OPTIND", "1");
  if (hasParent) set("PPID", std::to_string(parent));
  set("PWD", pwd);
  return kept;
}

}  // namespace tolvik
