/*
 * Checks the menu files of the current directory and gives a line for each problem found. A walk
 * from MAIN.MNU supplies the files it reaches; the remaining menu files are read separately and go
 * through the same entry checks. Submenu entries are tested for their name, their file and
 * sharing, while commands are followed through drive, directory and program as a launch would do
 * it. The order of files matters, because the first entry to name a submenu is remembered and
 * later ones are reported against it.
 */
#include "mnu/menu_check.h"

#include <map>
#include <string_view>

#include "base/host_text.h"
#include "driver/command_line.h"
#include "driver/dos_path.h"
#include "driver/program_trust.h"
#include "hostfs/name_lookup.h"
#include "menus/menu_files.h"
#include "mnu/entry_bytes.h"
#include "mnu/menu_tree.h"

namespace tolvik::mnu {

namespace {

struct CheckedFile {
  std::string name;
  // Borrowed from the vectors that Run holds, which must stay alive and unchanged while these
  // records are in use.
  const MenuFileRead* file = nullptr;
  const std::vector<SubmenuLink>* links = nullptr;  // for files the walk reached
  bool reached = false;
};

class Checker {
 public:
  Checker(const DriveTable& drives, DriverHost& host) : drives_(drives), host_(host) {}

  std::vector<std::string> Run() {
    const MenuTree tree = WalkMenus();
    const std::vector<std::string> unreached = UnreachedFiles(tree);
    std::vector<MenuFileRead> others;
    others.reserve(unreached.size());
    // These reads are complete before pointers into the vector are taken below; adding to it
    // afterwards could move its elements and leave the pointers dangling.
    for (const std::string& name : unreached) others.push_back(ReadMenuFile(name));

    std::vector<CheckedFile> files;
    for (const TreeMenu& menu : tree.menus) {
      // A missing submenu file has no entries to check, and the entry that names it reports it.
      if (menu.file.state == MenuFileRead::State::Missing) continue;
      files.push_back({menu.name, &menu.file, &menu.links, true});
    }
    for (std::size_t i = 0; i < unreached.size(); ++i) files.push_back({unreached[i], &others[i], nullptr, false});

    // Relies on the walk putting MAIN.MNU first in the list even when it is missing. If no other
    // menu file exists either, no line is added here.
    if (tree.menus[0].file.state == MenuFileRead::State::Missing && !unreached.empty())
      Report(std::string(TopMenuFile), "missing, so no menu file is reached");
    // Reached files come first, so when an unreached file names the same submenu, the message
    // lands on the unreached one.
    for (const CheckedFile& file : files) CheckFile(file);
    ReportTwins();
    return std::move(lines_);
  }

 private:
  void Report(const std::string& where, const std::string& message) { lines_.push_back(where + ": " + message); }

  void CheckFile(const CheckedFile& file) {
    if (!file.reached) Report(file.name, "no entry reaches this menu from MAIN.MNU");
    if (!IsReadable(*file.file)) {
      Report(file.name, ProblemOf(*file.file));
      // One line covers an unreadable file; its entries are not looked at.
      return;
    }
    for (std::size_t i = 0; i < file.file->entries.size(); ++i) {
      const std::string where = file.name + ":" + std::to_string(i + 1);
      const MenuEntry& entry = file.file->entries[i];
      if (std::optional<std::string> overlong = OverlongField(entry)) {
        Report(where, *overlong);
        // With a field that is too long, the entry's other checks are skipped, as they would work
        // from its text.
        continue;
      }
      if (entry.Description.Empty()) Report(where, "empty description");
      if (entry.IsSubmenu != 0) {
        // Links run parallel to the entries, hence the shared index. A file outside the walk has
        // none and gets a default link.
        CheckSubmenu(where, entry, file.links ? (*file.links)[i] : SubmenuLink{});
      } else {
        CheckCommand(where, entry);
      }
    }
  }

  void CheckSubmenu(const std::string& where, const MenuEntry& entry, const SubmenuLink& link) {
    // The name stays in its code page 437 bytes for lookups; the UTF-8 copy is for messages.
    const std::string name = entry.Path.Str();
    const std::string shown = Cp437ToUtf8(name);
    if (!IsBareFileName(name)) {
      Report(where, "the shell refuses the submenu file name '" + shown + "': not a plain file name in this folder");
      return;
    }
    if (ReadMenuFile(name).state == MenuFileRead::State::Missing) {
      Report(where, "submenu file " + shown + " is missing");
      return;
    }
    // A failed emplace keeps the earlier entry: if MAIN.MNU:2 and TOOLS.MNU:1 both name EDIT.MNU,
    // the second is reported as sharing it with MAIN.MNU:2. Going by MenuKey, a difference in case
    // does not hide the sharing.
    if (auto [earlier, added] = named_.emplace(MenuKey(name), where); !added)
      Report(where, "submenu file " + shown + " is also the submenu of " + earlier->second +
                        "; deleting either entry erases the other's menu");
    // Independent of the test above, so one entry can be given both lines.
    if (link.kind == SubmenuLink::Kind::Cycle)
      Report(where, "submenu file " + shown + " is a menu above this one: a cycle, and deleting this entry erases it");
  }

  void CheckCommand(const std::string& where, const MenuEntry& entry) {
    // The launch script changes to the drive, then to the directory, then runs the command.
    DriveTable drives = drives_;
    const char letter = DriveLetter(entry.Drive);
    if (letter == 0) {
      // A zero drive byte is shown as empty quotes, which keeps a NUL out of the message.
      Report(where, "drive '" + Cp437ToUtf8(std::string_view(&entry.Drive, entry.Drive == 0 ? 0 : 1)) +
                        "' is not a drive letter");
      return;
    }
    if (!drives.IsMapped(letter)) {
      Report(where, std::string("drive ") + letter + ": is not mapped (map it with --drive " + letter + "=DIR)");
      return;
    }
    drives.SetCurrent(letter);
    const std::string path = Cp437ToUtf8(entry.Path.View());
    if (!path.empty()) {
      DosPathResult dir = ResolveDosPath(path, drives, host_, PathTarget::Directory);
      if (dir.error != DosPathResult::Error::None) {
        Report(where, "directory " + std::string(1, letter) + ":" + path + " does not exist");
        // Later steps depend on earlier ones, so the first failure ends the check: without its
        // directory, a search for the program would look in the wrong place.
        return;
      }
      // Changes the local copy of the table, so the next entry starts again from the caller's
      // drives.
      drives.SetDir(dir.drive, std::move(dir.parts));
    }
    const std::string command = Cp437ToUtf8(entry.Command.View());
    const std::string_view word = ProgramWord(command);
    if (word.empty()) {
      Report(where, "no command");
      return;
    }
    if (drives.IsDos(letter)) {
      if (!FindDosProgram(word, drives.HostPath(letter)))
        Report(where, "DOS program " + std::string(word) + " is not in " + drives.DosPath(letter) +
                          " (as it stands, or with .COM, .EXE or .BAT)");
      // DOS commands stop here; the tests below concern host programs and who may write to their
      // folders.
      return;
    }
    // Programs are looked for in the command's directory first.
    if (const std::optional<HostFileFacts> dir = host_.Facts(drives.HostPath(letter));
        dir && OthersMayWrite(*dir, host_.UserId()))
      Report(where, "runs in " + drives.DosPath(letter) + ", which others may write: a program put there as " +
                        std::string(word) + " would run first");
    // Runs even after the warning above, so an entry can be reported both for its folder and for
    // its program.
    const std::optional<std::string> program = FindProgram(word, drives, host_);
    if (!program) {
      Report(where, "program " + std::string(word) + " is found neither in " + drives.DosPath(letter) + " nor on PATH");
    } else if (OthersMayPlace(*program, host_)) {
      Report(where, "program " + std::string(word) + " is " + Cp437ToUtf8(*program) +
                        ", in a folder others may write; a locked menu does not run it");
    }
  }

  // Menu files whose names differ only in case: the shell, which names its
  // files in upper case, opens the one FindNameNoCase gives, never the others.
  void ReportTwins() {
    std::map<std::string, std::vector<std::string>> byKey;
    for (const std::string& name : MenuFileNames()) byKey[MenuKey(name)].push_back(name);
    for (const auto& [key, names] : byKey) {
      // A single name under a key has no twin.
      if (names.size() < 2) continue;
      // Asks the same lookup that the shell uses which file wins; should it find none, the first
      // name listed stands in.
      const std::string opened = FindNameNoCase("", key).value_or(names.front());
      for (const std::string& name : names)
        if (name != opened)
          Report(Cp437ToUtf8(name), "a twin of " + Cp437ToUtf8(opened) +
                                        ", the same name in other case; the shell opens " + Cp437ToUtf8(opened) +
                                        " and never this file");
    }
  }

  // DOS runs a program of the current directory by its name, or by its name
  // with one of the endings it can start.
  bool FindDosProgram(std::string_view word, const std::string& dir) {
    for (std::string_view ending : {"", ".COM", ".EXE", ".BAT"}) {
      // A word that already has a dot is tried just as it stands: "EDIT.COM" is not tried as
      // "EDIT.COM.EXE", while "EDIT" goes on to EDIT.COM, EDIT.EXE and EDIT.BAT.
      if (!ending.empty() && word.find('.') != std::string_view::npos) break;
      const std::optional<std::string> entry = host_.FindEntry(dir, std::string(word) + std::string(ending));
      // A folder of that name is no program, so the search moves on to the next ending.
      if (entry && !host_.IsDirectory(dir + "/" + *entry)) return true;
    }
    return false;
  }

  const DriveTable& drives_;
  DriverHost& host_;
  std::vector<std::string> lines_;
  // Kept across files for the whole run, since two entries in different menus can name the same
  // file.
  std::map<std::string, std::string> named_;  // submenu file key -> the entry that named it first
};

}  // namespace

std::vector<std::string> CheckMenus(const DriveTable& drives, DriverHost& host) { return Checker(drives, host).Run(); }

}  // namespace tolvik::mnu
