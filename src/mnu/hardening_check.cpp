/*
 * Walks the menus that MAIN.MNU reaches and collects a line for each thing that makes them unfit
 * for a locked start. The folder is judged first, through the host; then the command entries of
 * the readable menus are taken in order, and submenu entries are passed over. A command's program
 * word is looked up as a host file, and the names and files found that way are tested against the
 * escape list and the ownership checks. Findings gather in one vector that is moved out at the
 * end, so a checker serves a single run.
 */
#include "mnu/hardening_check.h"

#include <set>

#include "base/host_text.h"
#include "driver/command_line.h"
#include "driver/dos_path.h"
#include "driver/locked_start.h"
#include "driver/program_guard.h"
#include "driver/program_trust.h"
#include "mnu/menu_tree.h"
#include "posix/program_paths.h"

namespace tolvik::mnu {

namespace {

constexpr std::string_view LockedPrefix = "--locked: ";
constexpr std::string_view EndOfOptions = "--";

// Cuts after the last backslash, slash or colon, so "C:\BIN\VI" gives "VI" and "C:VI" gives "VI"
// too. A path without any of them comes back whole.
std::string FileNameOf(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// The last blank-separated word of a command.
std::string_view LastWord(std::string_view command) {
  while (!command.empty() && command.back() == ' ') command.remove_suffix(1);
  // Trailing blanks are gone by now, so "LESS -- " still yields "--".
  const std::size_t blank = command.rfind(' ');
  return blank == std::string_view::npos ? command : command.substr(blank + 1);
}

class LockedChecker {
 public:
  LockedChecker(const DriveTable& drives, DriverHost& host, const EscapeList& escapes)
      : drives_(drives), host_(host), escapes_(escapes) {}

  std::vector<std::string> Run(const std::string& menuDir) {
    // The locked start judges the folder it holds, as `menu` holds it.
    if (const std::string unheld = host_.HoldStartFolder(menuDir); !unheld.empty())
      lines_.push_back(menuDir + ": the locked start refuses it: cannot hold it: " + unheld);
    else if (std::optional<std::string> why = LockedStartRefusal(menuDir, host_)) {
      std::string_view text = *why;
      // The refusal may carry the prefix itself; it is cut because the line built next already
      // says that the locked start refuses.
      if (text.substr(0, LockedPrefix.size()) == LockedPrefix) text.remove_prefix(LockedPrefix.size());
      lines_.push_back(menuDir + ": the locked start refuses it: " + std::string(text));
    }
    const MenuTree tree = WalkMenus();
    for (const TreeMenu& menu : tree.menus) {
      // Entries of a file that could not be read are not judged here; the plain check reports the
      // file itself.
      if (!IsReadable(menu.file)) continue;
      for (std::size_t i = 0; i < menu.file.entries.size(); ++i)
        if (menu.file.entries[i].IsSubmenu == 0)
          CheckCommand(menu.name + ":" + std::to_string(i + 1), menu.file.entries[i]);
    }
    // A member is not moved by a plain return, hence the explicit move; it leaves lines_ spent.
    return std::move(lines_);
  }

 private:
  void Report(const std::string& where, const std::string& message) { lines_.push_back(where + ": " + message); }

  void CheckCommand(const std::string& where, const MenuEntry& entry) {
    const std::string command = Cp437ToUtf8(entry.Command.View());
    const std::string word(ProgramWord(command));
    if (word.empty()) return;
    const std::string name = FileNameOf(word);
    // Typed words come right after the command: "-" turns them into options.
    if (entry.AskParams != 0 && LastWord(DropReturnPrefixes(command)) != EndOfOptions)
      Report(where, "the typed words follow " + word +
                        " and may start with -, passing it options; end the command"
                        " with -- where the program takes it, or ask no parameters");
    const std::optional<std::string> program = ProgramOf(entry, word);
    // One program can go by several names: the typed word, the file found for it, and the file
    // that path resolves to. Testing them together catches an escaping program that was typed
    // under a harmless alias. The set drops duplicates, and the first match ends the search, so an
    // entry gets at most one escape line.
    std::set<std::string> names{name};
    if (program) {
      names.insert(FileNameOf(*program));
      if (const std::optional<std::string> real = ResolvedPath(*program)) names.insert(FileNameOf(*real));
    }
    for (const std::string& each : names) {
      if (std::optional<std::string> reason = escapes_.Find(each)) {
        Report(where, word + (each == name ? "" : " (" + each + ")") + " can open a shell or write files: " + *reason);
        break;
      }
    }
    if (!program) return;
    // A program that others could have placed the plain check names already.
    if (OthersMayPlace(*program, host_)) return;
    if (std::optional<std::string> why = OthersMayChangeProgram(*program, host_)) Report(where, *why);
    // The resolved file is checked as well, since whoever can change it changes what runs. Equal
    // paths are skipped, or the same finding would appear twice.
    if (const std::optional<std::string> real = ResolvedPath(*program); real && *real != *program)
      if (std::optional<std::string> why = OthersMayChangeProgram(*real, host_)) Report(where, *why);
  }

  // The host file the command runs, found as `menu` finds it; the plain
  // check reports the entries where none is found.
  std::optional<std::string> ProgramOf(const MenuEntry& entry, const std::string& word) {
    // A copy, because the current drive and directory set below belong to this entry alone and
    // must not carry over to the next.
    DriveTable drives = drives_;
    const char letter = DriveLetter(entry.Drive);
    // No host file is looked for on a DOS drive, so a command there is tested by its typed name
    // but not for ownership.
    if (letter == 0 || !drives.IsMapped(letter) || drives.IsDos(letter)) return std::nullopt;
    drives.SetCurrent(letter);
    const std::string path = Cp437ToUtf8(entry.Path.View());
    if (!path.empty()) {
      DosPathResult dir = ResolveDosPath(path, drives, host_, PathTarget::Directory);
      if (dir.error != DosPathResult::Error::None) return std::nullopt;
      drives.SetDir(dir.drive, std::move(dir.parts));
    }
    return FindProgram(word, drives, host_);
  }

  // The three references are borrowed, so the caller's objects must outlive the checker.
  const DriveTable& drives_;
  DriverHost& host_;
  const EscapeList& escapes_;
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> CheckLockedMenus(const std::string& menuDir, const DriveTable& drives, DriverHost& host,
                                          const EscapeList& escapes) {
  return LockedChecker(drives, host, escapes).Run(menuDir);
}

}  // namespace tolvik::mnu
