/*
 * Reads and writes single menu files by name in the current directory, which a FolderScope sets
 * for as long as it lives. ReadMenuFile sorts a file into a state by its name and size before it
 * lets LoadMenu parse it, and ProblemOf turns that state into words. A ProgramHalt thrown by a
 * load or a save is caught here and becomes text, so callers work with return values.
 */
#include "mnu/menu_folder.h"

#include <algorithm>
#include <cstring>

#include "base/ascii.h"
#include "base/program_halt.h"
#include "dos/dos_names.h"
#include "hostfs/host_files.h"
#include "menus/menu_files.h"

namespace tolvik::mnu {

namespace {

std::string ReasonOf(const ProgramHalt& halt) {
  switch (halt.ExitCode) {
    case 3:
      return "the folder is gone (" + halt.Report + ")";
    case 5:
      return "access denied: the file is read-only or a directory (" + halt.Report + ")";
    case 101:
      return "the disk is full (" + halt.Report + ")";
    default:
      return halt.Report;
  }
}

}  // namespace

FolderScope::FolderScope(const std::string& folder) {
  if (hostfs::CurrentDir(previous_) != 0) {
    error_ = "cannot read the current directory";
    return;
  }
  if (const int err = hostfs::ChangeDir(folder)) {
    error_ = folder + ": " + std::strerror(err);
    return;
  }
  entered_ = true;
}

// After a failed entry there is nothing to undo, and previous_ may not even hold a path, so only a
// scope that got in changes back.
FolderScope::~FolderScope() {
  if (entered_) hostfs::ChangeDir(previous_);
}

std::string MenuKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = UpperAscii(c);
  return key;
}

MenuFileRead ReadMenuFile(std::string_view name) {
  MenuFileRead read;
  if (!IsBareFileName(name)) {
    read.state = MenuFileRead::State::Refused;
    return read;
  }
  const dos::HostName host = dos::ResolveDosName(name);
  hostfs::FileStatus status;
  // read.state starts out as Missing, so a directory or another non-regular file under this name
  // is reported as Missing too.
  if (host.Result != dos::Ok || !host.Exists || hostfs::Stat(host.Path(), status) != 0 || !status.IsRegular)
    return read;  // Missing
  read.bytes = status.Size;
  using State = MenuFileRead::State;
  // The size alone settles these cases before anything is parsed. With 512-byte records, 700 bytes
  // is PartRecord, 12800 bytes is 25 records and so TooMany, and 1024 bytes goes on to LoadMenu as
  // two records.
  if (status.Size == 0) {
    read.state = State::Empty;
  } else if (status.Size % RecordSize != 0) {
    read.state = State::PartRecord;
  } else if (status.Size / RecordSize > MaxEntries) {
    read.state = State::TooMany;
  } else {
    MenuState menus;
    try {
      if (!LoadMenu(menus, name)) {
        read.state = State::Unopenable;
        return read;
      }
    } catch (const ProgramHalt& halt) {
      read.state = State::ReadError;
      read.error = ReasonOf(halt);
      return read;
    }
    read.state = State::Loaded;
    const CurrentMenu& menu = menus.Menu;
    // The shell's table is used from index 1: with an EntryCount of 3, slots 1 to 3 become
    // entries[0] to entries[2].
    read.entries.assign(menu.EntryTable.begin() + 1, menu.EntryTable.begin() + 1 + menu.EntryCount);
  }
  return read;
}

std::string ProblemOf(const MenuFileRead& file) {
  using State = MenuFileRead::State;
  switch (file.state) {
    case State::Loaded:
    case State::Empty:
      return {};
    case State::Missing:
      return "no such file";
    case State::Refused:
      return "the shell refuses this name: not a plain file name in the menu folder";
    case State::Unopenable:
      return "the shell cannot open it for reading and writing (is it read-only?)";
    case State::PartRecord:
      return std::to_string(file.bytes) + " bytes, not a whole number of 512-byte records";
    case State::TooMany:
      return std::to_string(file.bytes / RecordSize) + " records, more than the 24 a menu holds";
    case State::ReadError:
      return "cannot be read: " + file.error;
  }
  return {};
}

std::vector<std::string> MenuFileNames() {
  std::vector<std::string> names;
  std::vector<std::string> all;
  if (hostfs::ListDirectory("", all) != 0) return names;
  for (const std::string& name : all) {
    const std::string key = MenuKey(name);
    // The key is upper case, so "Games.mnu" passes and is listed in its own spelling; a file
    // called just ".mnu" is left out.
    if (key.size() <= 4 || key.compare(key.size() - 4, 4, ".MNU") != 0) continue;
    hostfs::FileStatus status;
    if (hostfs::Stat(name, status) == 0 && status.IsRegular) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string WriteMenuFile(std::string_view name, const std::vector<MenuEntry>& entries) {
  // This bound keeps the copy below within slots 1 to 24 and lets the count fit its single byte.
  if (entries.size() > MaxEntries) return "more than 24 entries";
  // SaveMenu writes the current menu under the name of the last load.
  MenuState menus;
  menus.MenuFile.Assign(name);
  for (std::size_t i = 0; i < entries.size(); ++i) menus.Menu.EntryTable[i + 1] = entries[i];
  menus.Menu.EntryCount = static_cast<std::uint8_t>(entries.size());
  try {
    SaveMenu(menus);
  } catch (const ProgramHalt& halt) {
    return ReasonOf(halt);
  }
  return {};
}

}  // namespace tolvik::mnu
