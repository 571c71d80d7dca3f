// make-demo-menu FOLDER: writes the demo's menu files, "MAIN.MNU" and one
// submenu, into FOLDER. Every command is harmless and part of a plain Debian
// system; names are stored in upper case, as the menu editor stores them.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/menu_record.h"

namespace {

using tolvik::MenuEntry;

// The path is a DOS directory on C:, the host's root, so "\\USR\\BIN" below means /usr/bin. Fields
// not set here keep the values that MenuEntry starts with.
MenuEntry Command(std::string_view description, std::string_view path, std::string_view command) {
  MenuEntry entry;
  entry.Description = description;
  entry.Drive = 'C';
  entry.Path = path;
  entry.Command = command;
  return entry;
}

// The prompt goes with AskParams; the rest of the entry is what Command makes.
MenuEntry CommandAsking(std::string_view description, std::string_view path, std::string_view command,
                        std::string_view prompt) {
  MenuEntry entry = Command(description, path, command);
  entry.AskParams = 1;
  entry.ParamPrompt = prompt;
  return entry;
}

// For a submenu, Path holds the name of a menu file instead of a directory, and no drive or
// command is set.
MenuEntry Submenu(std::string_view title, std::string_view fileName) {
  MenuEntry entry;
  entry.IsSubmenu = 1;
  entry.Description = title;
  entry.Path = fileName;
  return entry;
}

struct MenuFile {
  std::string name;
  std::vector<MenuEntry> entries;
};

// The name given to Submenu must match the name of a file in this list: "TOOLS.MNU" stands in both
// places, and changing one alone would leave the entry pointing at a file that is not written.
std::vector<MenuFile> DemoMenus() {
  return {
      {"MAIN.MNU",
       {
           Command("Show the date and time", "\\", "DATE"),
           Command("List the root directory", "\\", "LS"),
           CommandAsking("Repeat what you type", "\\TMP", "ECHO",
                         "Type a few words; they come back as you typed them:"),
           Submenu("More tools", "TOOLS.MNU"),
       }},
      {"TOOLS.MNU",
       {
           Command("Show the free disk space", "\\", "DF"),
           CommandAsking("Name this system", "\\", "UNAME", "Options for uname (try -a, or just Enter):"),
           Command("List the programs in /usr/bin", "\\USR\\BIN", "LS"),
       }},
  };
}

}  // namespace

// Works in two passes, first looking for both files and only then writing, so that finding
// TOOLS.MNU does not leave a new MAIN.MNU behind.
int main(int argc, char** argv) {
  // An argument starting with "-" is taken for an option; a folder named that way can be given as
  // "./-name".
  if (argc != 2 || argv[1][0] == '-') {
    // Help that was asked for goes to standard output with exit code 0, a mistake to standard
    // error with 2.
    std::fputs("Usage: make-demo-menu FOLDER\nWrites the demo menu files MAIN.MNU and TOOLS.MNU into FOLDER.\n",
               argc == 2 && std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
    return argc == 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
  }
  const std::string folder = argv[1];
  const std::vector<MenuFile> menus = DemoMenus();
  // An existing menu is somebody's work: leave it alone, read-only or not.
  for (const MenuFile& menu : menus) {
    const std::string path = folder + "/" + menu.name;
    if (std::FILE* existing = std::fopen(path.c_str(), "rb")) {
      std::fclose(existing);
      std::fprintf(stderr, "make-demo-menu: %s exists already; nothing written\n", path.c_str());
      return 1;
    }
  }
  for (const MenuFile& menu : menus) {
    const std::string path = folder + "/" + menu.name;
    // The "x" makes fopen fail when the file exists, so one that the first pass could not open for
    // reading, or that appeared since, is not overwritten.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    bool ok = file != nullptr;
    // Records are written back to back as raw bytes with no header, so four entries make a file of
    // four times sizeof(MenuEntry). After one failed write the rest are skipped.
    for (const MenuEntry& entry : menu.entries)
      ok = ok && std::fwrite(&entry, sizeof entry, 1, file) == 1;
    // fclose stands first in the expression so that the file is closed even after a failed write.
    // Buffered bytes may reach the disk only here, so its result counts too.
    if (file != nullptr) ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
      std::fprintf(stderr, "make-demo-menu: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
      return 1;
    }
  }
  return 0;
}
