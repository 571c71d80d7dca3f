// Fuzz target: arbitrary ()TEMP.BAT bytes through the batch interpreter,
// over a machine in memory that records what it is asked to run. Line by
// line: a line that is no command (blank, a label, REM, CD, CLS, a drive
// change, MENU) runs nothing, a line runs at most one command, and every
// drive's directory stays an existing folder under that drive's root.
// Locked, as `menu --locked` runs a script: the words typed after the
// parameter mark reach /bin/sh each in quotes, no program in a folder
// that others may write runs, and a line that the driver starts without
// /bin/sh starts the program that was found and checked, with the typed
// words as its last arguments.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/launch_contract.h"
#include "base/shell_exec.h"
#include "driver/batch_interpreter.h"
#include "driver/batch_lines.h"
#include "driver/command_line.h"
#include "support/fake_host.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"

namespace tolvik {
namespace {

constexpr std::string_view CRoot = "/home/ann";
constexpr std::string_view DRoot = "/srv/games";

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The lines DOS carries out itself, told apart from the outside: after
// blanks and one "@", nothing, a label, a drive, or one of the built-in
// words ending at the end of the line or at a delimiter.
bool IsBuiltInLine(std::string_view line) {
  auto skipBlanks = [&] {
    while (!line.empty() && IsBlankChar(line.front())) line.remove_prefix(1);
  };
  skipBlanks();
  if (!line.empty() && line.front() == '@') line.remove_prefix(1);  // one "@" hides the line
  skipBlanks();
  while (!line.empty() && IsBlankChar(line.back())) line.remove_suffix(1);
  if (line.empty() || line.front() == ':') return true;
  if (line.size() == 2 && line[1] == ':') return true;
  const std::string upper = Upper(line);
  for (std::string_view word : {"REM", "CD", "CHDIR", "CLS", "MENU"}) {
    if (!upper.starts_with(word)) continue;
    if (upper.size() == word.size()) return true;
    const char next = upper[word.size()];
    if (IsBlankChar(next) || next == '=' || next == ',' || next == ';') return true;
    if ((word == "CD" || word == "CHDIR") && (next == '\\' || next == '/' || next == '.')) return true;
  }
  return upper == "ECHO" || upper == "ECHO OFF" || upper == "ECHO ON";
}

// A locked line's typed words: what stands between its blanks after the
// last mark, none without the mark.
std::vector<std::string> TypedWordsOf(const std::string& line) {
  std::vector<std::string> words;
  const std::size_t mark = line.rfind(ParamMark);
  if (mark == std::string::npos) return words;
  const std::string_view typed = std::string_view(line).substr(mark + 1);
  std::size_t i = 0;
  while (i < typed.size()) {
    while (i < typed.size() && IsBlankChar(typed[i])) ++i;
    if (i == typed.size()) break;
    const std::size_t start = i;
    while (i < typed.size() && !IsBlankChar(typed[i])) ++i;
    words.emplace_back(typed.substr(start, i - start));
  }
  return words;
}

constexpr std::string_view OpenProgram = "/srv/games/Open/run";  // in a folder others may write

// The program the line's command names, as the interpreter looks it up.
std::optional<std::string> ProgramOf(const std::string& line, const DosSession& session, testing::FakeHost& host) {
  // Only a locked line has typed words after the mark; one "@" in front only hides the line.
  std::string_view command =
      session.locked ? std::string_view(line).substr(0, line.rfind(ParamMark)) : std::string_view(line);
  while (!command.empty() && IsBlankChar(command.front())) command.remove_prefix(1);
  if (!command.empty() && command.front() == '@') command.remove_prefix(1);
  const std::string_view word = ProgramWord(command);
  return word.empty() ? std::nullopt : FindProgram(word, session.drives, host);
}

// A program started without /bin/sh: the one found (and, locked, checked),
// with the words /bin/sh would have run, the typed words whole at the end.
void CheckFound(const std::string& line, const testing::FakeHost& host, const std::optional<std::string>& program,
                bool locked) {
  const std::vector<std::string>& words = host.foundPrograms.back();
  FUZZ_CHECK(program && words.front() == *program, "a program started without /bin/sh is the one found");
  FUZZ_CHECK(PlainCommandWords(host.commands.back().line, host.commands.back().args) == words,
             "its words are those /bin/sh would run");
  if (!locked) return;
  const std::vector<std::string> typed = TypedWordsOf(line);
  FUZZ_CHECK(words.size() > typed.size() && std::equal(typed.rbegin(), typed.rend(), words.rbegin()),
             "the typed words are its last arguments, each whole");
}

void CheckLocked(const std::string& line, const testing::FakeHost::Ran& ran) {
  const std::vector<std::string> typed = TypedWordsOf(line);
  FUZZ_CHECK(ran.args == typed, "typed words reach /bin/sh as its arguments, not in its line");
  FUZZ_CHECK(typed.empty() || ran.line.ends_with("  \"$@\""), "the line hands them on whole");
}

bool Under(const std::string& path, std::string_view root) {
  return path == root || (path.starts_with(root) && path[root.size()] == '/');
}

void CheckDrives(const DosSession& session, testing::FakeHost& host) {
  const DriveTable& drives = session.drives;
  FUZZ_CHECK(drives.IsMapped(drives.Current()), "the current drive is a mapped drive");
  for (const auto& [letter, root] : {std::pair{'C', CRoot}, std::pair{'D', DRoot}}) {
    for (const std::string& part : drives.Dir(letter))
      FUZZ_CHECK(!part.empty() && part != "." && part != ".." && part.find('/') == std::string::npos,
                 "a directory is plain names");
    const std::string path = drives.HostPath(letter);
    FUZZ_CHECK(Under(path, root), "a drive's directory stays under its root");
    FUZZ_CHECK(host.IsDirectory(path), "a drive's directory is an existing folder");
  }
}

}  // namespace
}  // namespace tolvik

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvik;
  testing::FuzzInput in(data, size);
  testing::FakeHost host;
  host.AddDirectory("/home/ann/menus");
  host.AddDirectory("/home/ann/My Files");
  host.AddProgram("/home/ann/menus/trace");
  host.AddProgram("/usr/bin/vim");
  host.AddProgram("/srv/games/Chess/chess");
  host.AddDirectory("/srv/games/Chess/Saves");
  host.AddProgram(std::string(OpenProgram));
  host.facts["/srv/games/Open"] = HostFileFacts{.isDirectory = true, .readable = true, .owner = 0, .mode = 0777};
  host.AddFile("/home/ann/menus/notes.txt");
  DosSession session;
  session.drives.Map('C', std::string(CRoot));
  session.drives.Map('D', std::string(DRoot));
  session.drives.SetDir('C', {"menus"});
  const std::uint8_t mode = in.Byte();
  session.echoOn = (mode & 1) != 0;
  session.pauseAfterCommand = (mode & 2) != 0;
  session.locked = (mode & 4) != 0;

  for (const std::string& line : SplitBatchLines(in.Rest())) {
    const std::size_t before = host.commands.size();
    const std::size_t foundBefore = host.foundPrograms.size();
    const std::optional<std::string> program = ProgramOf(line, session, host);
    const bool open = session.locked && program == std::string(OpenProgram);
    const ScriptEnd end = RunBatchScript({line}, session, host);
    const std::size_t ran = host.commands.size() - before;
    FUZZ_CHECK(ran <= 1, "a line runs at most one command");
    FUZZ_CHECK(!open || ran == 0, "a locked menu runs no program from a folder others may write");
    FUZZ_CHECK(ran == 0 || !IsBuiltInLine(line), "no command runs for a line that is not a command line");
    if (ran == 1) {
      const std::string& dir = host.commands.back().dir;
      FUZZ_CHECK(Under(dir, CRoot) || Under(dir, DRoot), "a command runs in a mapped drive");
      if (session.locked) CheckLocked(line, host.commands.back());
      if (host.foundPrograms.size() != foundBefore) CheckFound(line, host, program, session.locked);
    }
    CheckDrives(session, host);
    if (end == ScriptEnd::MenuAgain) break;
  }
  return 0;
}
