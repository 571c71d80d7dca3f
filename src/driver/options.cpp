#include "driver/options.h"

#include <filesystem>
#include <string_view>

#include "base/version.h"
#include "driver/dos_options.h"
#include "driver/dosbox_conf.h"

namespace tolvik {

namespace {

DriverOptions Fail(DriverOptions options, std::string error) {
  options.action = DriverOptions::Action::Error;
  if (!error.empty()) options.error = std::move(error);
  return options;
}

}  // namespace

// "D=/srv/games", also "d:=/srv/games".
bool ParseDrive(std::string_view value, bool dos, DriverOptions& options) {
  const std::string option = dos ? "--dos-drive" : "--drive";
  const std::size_t eq = value.find('=');
  std::string_view letter = value.substr(0, eq == std::string_view::npos ? 0 : eq);
  if (letter.size() == 2 && letter[1] == ':') letter.remove_suffix(1);
  const std::string_view folder = eq == std::string_view::npos ? std::string_view() : value.substr(eq + 1);
  if (letter.size() != 1 || DriveLetter(letter[0]) == 0 || folder.empty()) {
    options.error = option + " wants LETTER=FOLDER, as in D=/srv/games, not '" + std::string(value) + "'";
    return false;
  }
  const char drive = DriveLetter(letter[0]);
  // The shell writes its start directory as C:\ and the host path, so C: is fixed.
  if (drive == 'C') {
    options.error = dos ? "drive C is the host's root directory and cannot be a DOS drive"
                        : "drive C is the host's root directory and cannot be mapped";
    return false;
  }
  for (const DriveMapping& earlier : options.drives) {
    if (earlier.letter == drive) {
      options.error = std::string("drive ") + drive + " is mapped twice";
      return false;
    }
  }
  options.drives.push_back({drive, std::string(folder), dos});
  return true;
}

DriverOptions ParseOptions(const std::vector<std::string>& args) {
  DriverOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      options.action = DriverOptions::Action::Help;
      return options;
    }
    if (arg == "-V" || arg == "--version") {
      options.action = DriverOptions::Action::Version;
      return options;
    }
    if (arg == "-p" || arg == "--pause") {
      options.pause = true;
      continue;
    }
    if (const std::optional<std::string_view> name = DosOptionName(arg)) {
      std::string dosValue;
      if (arg == *name) {
        if (i + 1 == args.size()) return Fail(options, "option '" + arg + "' needs " + DosOptionValue(*name));
        dosValue = args[++i];
      } else {
        dosValue = arg.substr(name->size() + 1);
      }
      if (!TakeDosOption(*name, dosValue, options)) return Fail(options, "");
      continue;
    }
    std::string value;
    if (arg == "-d" || arg == "--drive") {
      if (i + 1 == args.size()) return Fail(options, "option '" + arg + "' needs LETTER=FOLDER");
      value = args[++i];
    } else if (arg.rfind("--drive=", 0) == 0) {
      value = arg.substr(8);
    } else if (arg.size() > 2 && arg.rfind("-d", 0) == 0) {
      value = arg.substr(2);
    } else if (arg == "--") {
      if (i + 1 < args.size()) return Fail(options, "unexpected argument '" + args[i + 1] + "'");
      break;
    } else if (!arg.empty() && arg.front() == '-') {
      return Fail(options, "unknown option '" + arg + "'");
    } else {
      return Fail(options, "unexpected argument '" + arg + "'");
    }
    if (!ParseDrive(value, false, options)) return Fail(options, "");
  }
  return options;
}

bool MapDrives(const std::vector<DriveMapping>& mappings, const std::string& startDir, DriverHost& host,
               DriveTable& drives, std::string& error) {
  for (const DriveMapping& mapping : mappings) {
    std::filesystem::path folder(mapping.folder);
    if (folder.is_relative()) folder = std::filesystem::path(startDir) / folder;
    std::string root = folder.lexically_normal().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    const std::string option = std::string(mapping.dos ? "--dos-drive " : "--drive ") + mapping.letter + "=" + mapping.folder;
    if (!host.IsDirectory(root)) {
      error = option + ": no such folder";
      return false;
    }
    if (mapping.dos && !CanMountInDosBox(root)) {
      error = option + ": DOSBox cannot mount a folder whose name holds a double quote";
      return false;
    }
    drives.Map(mapping.letter, std::move(root));
    if (mapping.dos) drives.MarkDos(mapping.letter);
  }
  return true;
}

std::string HelpText() {
  return "Usage: menu [OPTION]...\n"
         "Runs the Tolvik menu shell in the current directory, then carries out the\n"
         "script \"()TEMP.BAT\" that it leaves behind, and starts the shell again until\n"
         "the user leaves the top menu.\n"
         "\n"
         "  -d, --drive L=FOLDER  let drive L: stand for FOLDER (repeatable); C: is\n"
         "                        always the root directory /\n"
         "      --dos-drive L=FOLDER\n"
         "                        as --drive, and the commands on L: are DOS programs,\n"
         "                        run in DOSBox with every DOS drive mounted\n"
         "      --dosbox PROGRAM  the DOSBox to start (default: dosbox on PATH)\n"
         "      --dosbox-conf FILE\n"
         "                        more DOSBox settings, read after the driver's own\n"
         "  -p, --pause           after each command, wait for Enter before the menu\n"
         "                        comes back\n"
         "  -h, --help            show this help and end\n"
         "  -V, --version         show the version and end\n"
         "\n"
         "The shell \"tolvik\" is taken from beside this program, else from PATH.\n"
         "Commands and directories of a menu are found ignoring case, so that \"VIM\"\n"
         "runs vim and \"CD \\USR\\BIN\" reaches /usr/bin.\n"
         "\n"
         "Exit status: 0 when the user leaves the menu; the shell's own exit code when\n"
         "it ends with an error; 1 when an old \"()TEMP.BAT\" cannot be removed or a new\n"
         "one cannot be read; 2 for a bad option; 127 when the shell is missing.\n";
}

std::string VersionText() { return "menu (Tolvik) " TOLVIK_VERSION "\n"; }

}  // namespace tolvik
