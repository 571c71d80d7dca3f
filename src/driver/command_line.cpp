#include "driver/command_line.h"

#include <array>
#include <optional>

#include "driver/batch_words.h"
#include "driver/dos_path.h"
#include "driver/shell_quote.h"

namespace tolvik {

namespace {

// "COMMAND /C X" runs X in a second interpreter, which then ends.
std::optional<std::string_view> AfterInterpreterSwitch(std::string_view s) {
  static constexpr std::array<std::string_view, 2> Interpreters = {"COMMAND", "COMMAND.COM"};
  for (std::string_view interpreter : Interpreters) {
    std::optional<std::string_view> rest = ArgumentsAfter(s, interpreter, "/");
    if (!rest) continue;
    if (std::optional<std::string_view> command = ArgumentsAfter(*rest, "/C")) return command;
  }
  return std::nullopt;
}

std::string JoinPath(const std::string& dir, std::string_view name) {
  std::string path = dir;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path += name;
  return path;
}

std::optional<std::string> FindInDirectory(const std::string& dir, std::string_view name, DriverHost& host) {
  std::optional<std::string> entry = host.FindEntry(dir, name);
  if (!entry) return std::nullopt;
  std::string path = JoinPath(dir, *entry);
  if (!host.IsProgram(path)) return std::nullopt;
  return path;
}

std::optional<std::string> FindProgram(std::string_view name, const DriveTable& drives, DriverHost& host) {
  if (name.find_first_of("\\/") != std::string_view::npos || HasDrivePrefix(name)) {
    DosPathResult found = ResolveDosPath(name, drives, host, PathTarget::Program);
    if (found.error != DosPathResult::Error::None) return std::nullopt;
    return drives.HostPath(found.drive, found.parts);
  }
  const std::string current = drives.HostPath(drives.Current());
  if (auto here = FindInDirectory(current, name, host)) return here;
  const std::string searchPath = host.SearchPath();
  std::size_t start = 0;
  while (start <= searchPath.size()) {
    std::size_t end = searchPath.find(':', start);
    if (end == std::string::npos) end = searchPath.size();
    std::string dir = searchPath.substr(start, end - start);
    // An empty entry is the current directory, which came first already.
    if (!dir.empty()) {
      if (dir.front() != '/') dir = JoinPath(current, dir);
      if (auto there = FindInDirectory(dir, name, host)) return there;
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::string_view DropReturnPrefixes(std::string_view s) {
  for (;;) {
    s = SkipBlanks(s);
    if (std::optional<std::string_view> rest = ArgumentsAfter(s, "CALL")) {
      s = *rest;
    } else if (std::optional<std::string_view> command = AfterInterpreterSwitch(s)) {
      s = *command;
    } else {
      return s;
    }
  }
}

std::string ShellLineFor(std::string_view line, const DriveTable& drives, DriverHost& host) {
  const std::string_view command = DropReturnPrefixes(line);
  std::size_t wordEnd = 0;
  while (wordEnd < command.size() && !IsBlank(command[wordEnd])) ++wordEnd;
  const std::string_view word = command.substr(0, wordEnd);
  if (word.empty()) return std::string(command);
  std::optional<std::string> program = FindProgram(word, drives, host);
  if (!program) return std::string(command);
  return QuoteForShell(*program) + std::string(command.substr(wordEnd));
}

}  // namespace tolvik
