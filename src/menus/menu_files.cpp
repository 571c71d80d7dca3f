#include "menus/menu_files.h"

#include <cstdint>

#include "base/program_halt.h"
#include "base/pstring.h"
#include "dos/file_save.h"

namespace tolvik {

namespace {

constexpr std::uint16_t RecordSize = sizeof(MenuEntry);

// Every name argument is a String[80].
std::string CutName(std::string_view fileName) { return PString<80>(fileName).Str(); }

// A name that would leave the start directory ends the program as DOS
// ends it for a denied access, before any file is touched.
void RequireBareName(std::string_view name) {
  if (!IsBareFileName(name)) RunError(dos::AccessDenied);
}

// A locked shell writes no menu file: nothing in it asks to, and should
// anything, DOS's answer to a write on a file opened for reading follows.
void RequireUnlocked(const MenuState& menus) {
  if (menus.Locked) RunError(dos::AccessDenied);
}

// Closes a file that an error leaves open as the program ends, as DOS
// closes the handles of a program that ends.
class CloseOnExit {
 public:
  explicit CloseOnExit(dos::RecordFile& file) : file_(file) {}
  ~CloseOnExit() {
    if (file_.IsOpen()) file_.Close();
  }
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;

 private:
  dos::RecordFile& file_;
};

}  // namespace

bool LoadMenu(MenuState& menus, std::string_view fileName) {
  dos::RecordFile& file = menus.MenuFile;
  CurrentMenu& menu = menus.Menu;
  // The name is kept even when it is refused, so that a later save of this
  // menu is refused too instead of landing in another menu's file.
  file.Assign(CutName(fileName));
  // Locked, a menu that its user may not write is used all the same.
  const dos::Access access = menus.Locked ? dos::Access::ReadOnly : dos::Access::ReadWrite;
  if (!IsBareFileName(file.Name()) || file.Reset(RecordSize, access) != dos::Ok) {
    menu.DropEntries();
    return false;
  }
  CloseOnExit closer(file);

  std::uint32_t records = 0;
  dos::Check(file.FileSize(records));
  if (records == 0) {
    menu.DropEntries();
    dos::Check(file.Close());
    return false;
  }
  // More than the table holds is a damaged file: refused before anything
  // changes, so that no later save can drop the records beyond the 24th.
  if (records > MaxEntries) RunError(runerror::DiskRead);

  menu.Clear();
  for (;;) {
    bool atEnd = false;
    dos::Check(file.Eof(atEnd));
    if (atEnd) break;
    // 24 whole records and a piece of another: the piece cannot be read.
    if (menu.EntryCount == MaxEntries) RunError(runerror::DiskRead);
    menu.AppendRead([&file](MenuEntry& entry) { dos::Check(file.Read(&entry)); });
  }
  dos::Check(file.Close());
  return true;
}

void SaveMenu(const MenuState& menus) {
  RequireUnlocked(menus);
  const std::string name = menus.MenuFile.Name();
  RequireBareName(name);

  // The whole menu in one save that keeps the file what it is (a link, a
  // second name, its owner and mode); a save that fails leaves the old
  // records whole wherever the file can be replaced in one step.
  std::string bytes;
  const CurrentMenu& menu = menus.Menu;
  for (std::uint8_t i = 1; i <= menu.EntryCount; ++i)
    bytes.append(reinterpret_cast<const char*>(&menu.EntryTable[i]), sizeof(MenuEntry));
  dos::Check(dos::SaveWholeFile(name, bytes, RecordSize));
}

void CreateMenuFile(const MenuState& menus, std::string_view fileName) {
  RequireUnlocked(menus);
  const std::string name = CutName(fileName);
  RequireBareName(name);
  dos::RecordFile file;
  file.Assign(name);
  CloseOnExit closer(file);
  dos::Check(file.Rewrite(RecordSize));
  dos::Check(file.Close());
}

bool FileExists(std::string_view fileName) {
  const PString<79> pattern(PString<80>(fileName).View());
  return dos::FindFirst(pattern, dos::ArchiveAttr) == dos::Ok;
}

void EraseMenuFile(const MenuState& menus, std::string_view fileName) {
  RequireUnlocked(menus);
  const std::string name = CutName(fileName);
  RequireBareName(name);
  // A file that is not there is as erased as it can be.
  const std::uint16_t result = dos::EraseFile(name);
  if (result != dos::FileNotFound) dos::Check(result);
}

}  // namespace tolvik
