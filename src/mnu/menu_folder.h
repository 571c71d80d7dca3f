#pragma once
// The menu files of one folder, read and written through the shell's own
// LoadMenu and SaveMenu, so that `mnu` sees and leaves exactly what the
// shell would.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menus/menu_entry.h"

namespace tolvik::mnu {

inline constexpr std::string_view TopMenuFile = "MAIN.MNU";
inline constexpr std::size_t RecordSize = sizeof(MenuEntry);

// While alive, the folder is the current directory, where the shell keeps
// its menus; the directory before comes back at the end.
class FolderScope {
 public:
  explicit FolderScope(const std::string& folder);
  ~FolderScope();
  FolderScope(const FolderScope&) = delete;
  FolderScope& operator=(const FolderScope&) = delete;

  // Empty, or why the folder could not be entered.
  const std::string& Error() const { return error_; }

 private:
  std::string previous_;
  std::string error_;
  bool entered_ = false;
};

struct MenuFileRead {
  enum class State {
    Loaded,  // entries hold the file's records
    Empty,   // length 0: a new submenu, "no menu yet" to the shell
    Missing,
    Refused,     // a name the shell does not load: not a plain file name here
    Unopenable,  // there, but the shell cannot open it for reading and writing
    PartRecord,  // a length that is not a whole number of records, 1 to 511 included
    TooMany,     // more records than a menu holds
    ReadError,
  };
  State state = State::Missing;
  std::uint64_t bytes = 0;
  std::vector<MenuEntry> entries;
  std::string error;  // the run-time error, for ReadError
};

// One menu file of the current directory.
MenuFileRead ReadMenuFile(std::string_view name);

// What keeps a file that is there from being read as a menu, in words;
// empty for a file that was read.
std::string ProblemOf(const MenuFileRead& file);

// A file's name as the shell compares names: upper case.
std::string MenuKey(std::string_view name);

// The host names of the current directory's ".MNU" files (any case), sorted.
std::vector<std::string> MenuFileNames();

// Saves the records under `name` in the current directory as the shell
// saves a menu. Empty, or what went wrong.
std::string WriteMenuFile(std::string_view name, const std::vector<MenuEntry>& entries);

}  // namespace tolvik::mnu
