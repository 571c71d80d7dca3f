// make-demo-menu FOLDER: writes the demo's menu files, "MAIN.MNU" and one
// submenu, into FOLDER, and the folder DOS with a small DOS batch program
// for the DOS drive D:. Every other command is harmless and part of a plain
// Debian system; names are stored in upper case, as the menu editor stores
// them. The descriptions begin with their numbers, so that a digit picks
// an entry.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/menu_record.h"
#include "cli/standard_output.h"
#include "hostfs/host_files.h"
#include "hostfs/host_save.h"

namespace {

using tolvik::MenuEntry;

MenuEntry Command(std::string_view description, std::string_view path, std::string_view command) {
  MenuEntry entry;
  entry.Description = description;
  entry.Drive = 'C';
  entry.Path = path;
  entry.Command = command;
  return entry;
}

MenuEntry CommandAsking(std::string_view description, std::string_view path, std::string_view command,
                        std::string_view prompt) {
  MenuEntry entry = Command(description, path, command);
  entry.AskParams = 1;
  entry.ParamPrompt = prompt;
  return entry;
}

[[maybe_unused]] MenuEntry OnDrive(char drive, MenuEntry entry) {  // no DOS drive on Windows
  entry.Drive = drive;
  return entry;
}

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

// The commands are those of the system the tool is built for: cmd.exe's
// own on Windows, where the launch script runs natively, a plain Debian
// system's elsewhere.
#ifdef _WIN32
std::vector<MenuFile> DemoMenus() {
  return {
      {"MAIN.MNU",
       {
           Command("Show the date and time", "\\", "ECHO %DATE% %TIME%"),
           Command("List the root directory", "\\", "DIR /W"),
           CommandAsking("Repeat what you type", "\\", "ECHO", "Type a few words; they come back as you typed them:"),
           // MENU.BAT names the start folder in MENUHOME.
           Command("Note the time in NOTES.TXT", "\\", "ECHO %DATE% %TIME%>>\"%MENUHOME%\\NOTES.TXT\""),
           Submenu("More tools", "TOOLS.MNU"),
       }},
      {"TOOLS.MNU",
       {
           Command("Show the Windows version", "\\", "VER"),
           Command("Show the free disk space", "\\", "DIR /-C"),
           Command("List the programs in \\WINDOWS", "\\WINDOWS", "DIR /W *.EXE"),
       }},
  };
}
#else
std::vector<MenuFile> DemoMenus() {
  return {
      {"MAIN.MNU",
       {
           Command("1. Show the date and time", "\\", "DATE"),
           Command("2. List the root directory", "\\", "LS"),
           CommandAsking("3. Repeat what you type", "\\", "ECHO",
                         "Type a few words; they come back as you typed them:"),
           OnDrive('D', CommandAsking("4. Greet you from DOS (in DOSBox)", "\\GREET", "HELLO",
                                      "Your name; DOS greets you in DOSBox:")),
           Submenu("5. More tools", "TOOLS.MNU"),
       }},
      {"TOOLS.MNU",
       {
           Command("1. Show the free disk space", "\\", "DF"),
           CommandAsking("2. Name this system", "\\", "UNAME", "Options for uname (try -a, or just Enter):"),
           Command("3. List the programs in /usr/bin", "\\USR\\BIN", "LS"),
       }},
  };
}
#endif

#ifdef _WIN32
constexpr bool HasDosDrive = false;
#else
constexpr bool HasDosDrive = true;
#endif

// The DOS drive's folder, its program's folder and the program, for D:.
constexpr const char* DosFolder = "DOS";
constexpr const char* DosProgramFolder = "DOS/GREET";
constexpr const char* DosProgramFile = "DOS/GREET/HELLO.BAT";
// It waits for a key before DOSBox ends, so that the greeting can be read,
// unless "/Q" comes first.
constexpr std::string_view DosProgram =
    "@ECHO OFF\r\n"
    "REM Greets whoever is named and notes the name in GREETED.TXT.\r\n"
    "IF \"%1\"==\"/Q\" GOTO QUIET\r\n"
    "ECHO Hello from DOS, %1 %2 %3!\r\n"
    "ECHO %1 %2 %3>>GREETED.TXT\r\n"
    "PAUSE\r\n"
    "GOTO END\r\n"
    ":QUIET\r\n"
    "SHIFT\r\n"
    "ECHO %1 %2 %3>>GREETED.TXT\r\n"
    ":END\r\n";

// A new file holding `bytes`, made as fopen's "wbx" would: never over a name
// that is taken (EEXIST), with 0666 under the umask. 0 or an errno value.
int WriteNewFile(const std::string& path, std::string_view bytes) {
  namespace hostfs = tolvik::hostfs;
  int fd = -1;
  if (const int err = hostfs::CreateNew(path, fd)) return err;
  int err = hostfs::SetMode(fd, 0666 & ~hostfs::CurrentUmask());
  std::size_t put = 0;
  if (err == 0) err = hostfs::WriteAt(fd, 0, bytes.data(), bytes.size(), put);
  const int closed = hostfs::Close(fd);
  return err != 0 ? err : closed;
}

int WriteDosProgram(const std::string& folder) {
  for (const char* dir : {DosFolder, DosProgramFolder})
    if (const int err = tolvik::hostfs::MakeDirectory(folder + "/" + dir, 0777); err != 0 && err != EEXIST) return err;
  const int err = WriteNewFile(folder + "/" + DosProgramFile, DosProgram);
  return err == EEXIST ? 0 : err;  // somebody's own version stays
}

}  // namespace

int main(int argc, char** argv) {
  tolvik::CheckStandardOutputAtExit("make-demo-menu");
  if (argc != 2 || argv[1][0] == '-') {
    std::fputs(
        "Usage: make-demo-menu FOLDER\n"
        "Writes the demo menu files MAIN.MNU and TOOLS.MNU into FOLDER, and the DOS\n"
        "program DOS\\GREET\\HELLO.BAT for the DOS drive D:.\n",
        argc == 2 && std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
    return argc == 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
  }
  const std::string folder = argv[1];
  const std::vector<MenuFile> menus = DemoMenus();
  // An existing menu is somebody's work: leave it alone, read-only or not.
  for (const MenuFile& menu : menus) {
    const std::string path = folder + "/" + menu.name;
    tolvik::hostfs::FileStatus status;
    if (tolvik::hostfs::Stat(path, status) == 0) {
      std::fprintf(stderr, "make-demo-menu: %s exists already; nothing written\n", path.c_str());
      return 1;
    }
  }
  for (const MenuFile& menu : menus) {
    const std::string path = folder + "/" + menu.name;
    const std::string_view bytes(reinterpret_cast<const char*>(menu.entries.data()),
                                 menu.entries.size() * sizeof(MenuEntry));
    if (const int err = WriteNewFile(path, bytes)) {
      std::fprintf(stderr, "make-demo-menu: cannot write %s: %s\n", path.c_str(), std::strerror(err));
      return 1;
    }
  }
  // Windows has no DOS drive to run it on.
  if (const int err = HasDosDrive ? WriteDosProgram(folder) : 0) {
    std::fprintf(stderr, "make-demo-menu: cannot write %s/%s: %s\n", folder.c_str(), DosProgramFile,
                 std::strerror(err));
    return 1;
  }
  return 0;
}
