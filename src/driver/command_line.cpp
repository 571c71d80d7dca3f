/*
 * Turns a line of a launch script into a command for the shell. DropReturnPrefixes strips what DOS
 * needs to come back to the script, ProgramWord takes the first word of the rest, FindProgram
 * looks it up through the drives and the search path, and ShellLineOf puts the quoted path in its
 * place. Words after the last ParamMark are split off by TypedWords and travel in args, apart from
 * the command's text.
 */
#include "driver/command_line.h"

#include <array>
#include <optional>

#include "base/dos_levels.h"
#include "base/launch_contract.h"
#include "base/search_path.h"
#include "base/shell_exec.h"
#include "driver/batch_words.h"
#include "driver/dos_path.h"
#include "driver/shell_quote.h"

namespace tolvik {

namespace {

// "COMMAND /C X" runs X in a second interpreter, which then ends.
std::optional<std::string_view> AfterInterpreterSwitch(std::string_view s) {
  // Both names are needed, since a "." does not end a command name in ArgumentsAfter.
  static constexpr std::array<std::string_view, 2> Interpreters = {"COMMAND", "COMMAND.COM"};
  for (std::string_view interpreter : Interpreters) {
    std::optional<std::string_view> rest = ArgumentsAfter(s, interpreter, "/");
    if (!rest) continue;
    if (std::optional<std::string_view> command = ArgumentsAfter(*rest, "/C")) return command;
  }
  return std::nullopt;
}

std::optional<std::string> FindInDirectory(const std::string& dir, std::string_view name, DriverHost& host) {
  std::optional<std::string> entry = host.FindEntry(dir, name);
  if (!entry) return std::nullopt;
  std::string path = JoinHostPath(dir, *entry);
  // A matching entry that is not a program ends the search of this directory, and the caller goes
  // on to the next.
  if (!host.IsProgram(path)) return std::nullopt;
  return path;
}

}  // namespace

// Prefixes may be nested, so this loops until none is left: "CALL COMMAND /C CALL LIST A" gives
// "LIST A". The result is a view into the text passed in.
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

std::optional<std::string> FindProgram(std::string_view name, const DriveTable& drives, DriverHost& host) {
  // A name with a path or drive is looked for in that place alone, never along the search path.
  if (name.find_first_of("\\/") != std::string_view::npos || HasDrivePrefix(name)) {
    DosPathResult found = ResolveDosPath(name, drives, host, PathTarget::Program);
    if (found.error != DosPathResult::Error::None) return std::nullopt;
    return drives.HostPath(found.drive, found.parts);
  }
  const std::string current = drives.HostPath(drives.Current());
  if (auto here = FindInDirectory(current, name, host)) return here;
  for (std::string dir : SearchPathEntries(host.SearchPath())) {
    // An empty entry is the current directory, which came first already.
    if (dir.empty()) continue;
    // A relative entry counts from the current DOS drive's directory, not from that of this
    // process.
    if (dir.front() != '/') dir = JoinHostPath(current, dir);
    if (auto there = FindInDirectory(dir, name, host)) return there;
  }
  return std::nullopt;
}

std::string_view ProgramWord(std::string_view line) {
  const std::string_view command = DropReturnPrefixes(line);
  std::size_t wordEnd = 0;
  while (wordEnd < command.size() && !IsBlank(command[wordEnd])) ++wordEnd;
  return command.substr(0, wordEnd);
}

std::string ShellLineOf(std::string_view line, const std::optional<std::string>& program) {
  const std::string_view command = DropReturnPrefixes(line);
  // Stripping again changes nothing, so the word is the start of `command` and its size can be cut
  // off below.
  const std::string_view word = ProgramWord(command);
  if (word.empty() || !program) return std::string(command);
  return QuoteForShell(*program) + std::string(command.substr(word.size()));
}

std::string ShellLineFor(std::string_view line, const DriveTable& drives, DriverHost& host) {
  const std::string_view word = ProgramWord(line);
  return ShellLineOf(line, word.empty() ? std::nullopt : FindProgram(word, drives, host));
}

ShellCommand ShellLineWithPlainWords(std::string_view line, const DriveTable& drives, DriverHost& host) {
  // The typed words are cut off first, so that one touching the mark does not become part of the
  // program's name. Without a mark, rfind gives npos and the whole line is used.
  const std::string_view word = ProgramWord(line.substr(0, line.rfind(ParamMark)));
  return PlainWordsLine(line, word.empty() ? std::nullopt : FindProgram(word, drives, host));
}

ShellCommand PlainWordsLine(std::string_view line, const std::optional<std::string>& program) {
  const std::size_t mark = line.rfind(ParamMark);
  if (mark == std::string_view::npos) return {ShellLineOf(line, program), {}};
  ShellCommand command{ShellLineOf(line.substr(0, mark), program), TypedWords(line)};
  // Typed words with no command before them run nothing, so they are dropped too.
  if (TrimBlanks(command.line).empty()) return {};
  // Two blanks: a backslash that ends the command can escape only the first.
  if (!command.args.empty()) command.line += "  " + std::string(ArgumentsWord);
  return command;
}

std::vector<std::string> TypedWords(std::string_view line) {
  std::vector<std::string> words;
  const std::size_t mark = line.rfind(ParamMark);
  if (mark == std::string_view::npos) return words;
  std::string_view typed = line.substr(mark + 1);
  for (typed = SkipBlanks(typed); !typed.empty(); typed = SkipBlanks(typed)) {
    std::size_t end = 0;
    while (end < typed.size() && !IsBlank(typed[end])) ++end;
    // Quotes have no meaning here: "a b" typed with its quotes gives two words, each keeping one
    // quote character.
    words.emplace_back(typed.substr(0, end));
    typed.remove_prefix(end);
  }
  return words;
}

}  // namespace tolvik
