#pragma once
// The list of programs that can open a shell, run other programs or write
// arbitrary files (data/shell-escapes, installed in share/tolvik/), which
// `mnu check --locked` holds a locked menu's commands against.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik::mnu {

inline constexpr std::string_view EscapeListName = "shell-escapes";

class EscapeList {
 public:
  // Adds the lines of a list's text: "NAME  what it allows", '#' comments
  // and blank lines. The lines it cannot read, as "FILE:LINE: message".
  std::vector<std::string> Add(std::string_view text, const std::string& label);

  // What the program of that file name allows, compared without case;
  // nothing for a program not on the list.
  std::optional<std::string> Find(std::string_view fileName) const;
  bool Empty() const { return reasons_.empty(); }

 private:
  std::map<std::string, std::string> reasons_;  // by upper-case name
};

// The installed list, found from the program's own folder: BIN/../share/tolvik
// in an installed tree, BUILD/share/tolvik in the build folder.
std::vector<std::string> InstalledEscapeLists(const std::string& programFolder);

// The administrator's own additions, read when the file is there.
std::string LocalEscapeList();

}  // namespace tolvik::mnu
