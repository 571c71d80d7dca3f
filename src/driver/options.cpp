/*
 * Turns the command line into a DriverOptions, then maps the drives it names. ParseOptions runs
 * getopt_long over the words and either returns early with an action for the caller or collects
 * settings, leaving drive values to ParseDrive and DOSBox ones to TakeDosOption. Both of these put
 * their reason into the options themselves, and Fail turns that into the Error action. Folders are
 * not looked at while parsing; MapDrives checks them later, once the start folder is known.
 * Parsing uses getopt's global state, so two calls must not overlap.
 */
#include "driver/options.h"

#include <getopt.h>

#include <filesystem>
#include <string_view>

#include "base/version.h"
#include "cli/command_words.h"
#include "cli/option_mistake.h"
#include "driver/dos_options.h"
#include "driver/dosbox_conf.h"
#include "driver/locked_config.h"

namespace tolvik {

namespace {

// An empty `error` keeps the reason already in options.error, as ParseDrive leaves it there. The
// options come by value, so the caller's own copy stays unchanged.
DriverOptions Fail(DriverOptions options, std::string error) {
  options.action = DriverOptions::Action::Error;
  if (!error.empty()) options.error = std::move(error);
  return options;
}

// The DOS options and --locked have no short form, so that no bundle locks
// by accident; their codes lie above any letter.
enum : int {
  // Starting at 256 keeps these apart from every character getopt can return. The order matters to
  // Needs, which takes any code from DosDriveCode up for a DOS option unless it has tested for it
  // before.
  DosDriveCode = 256,
  DosBoxCode,
  DosBoxConfCode,
  LockedCode,
  ConfigCode,
  IdleCode,
  LogFileCode,
  FacilityCode
};

// A long option with a short form carries the same letter, so one case in ParseOptions serves
// both. The row of zeros ends the table for getopt_long.
const option LongOptions[] = {
    {"config", required_argument, nullptr, ConfigCode},
    {"directory", required_argument, nullptr, 'C'},
    {"dos-drive", required_argument, nullptr, DosDriveCode},
    {"dosbox", required_argument, nullptr, DosBoxCode},
    {"dosbox-conf", required_argument, nullptr, DosBoxConfCode},
    {"drive", required_argument, nullptr, 'd'},
    {"help", no_argument, nullptr, 'h'},
    {"idle-timeout", required_argument, nullptr, IdleCode},
    {"locked", no_argument, nullptr, LockedCode},
    {"log-facility", required_argument, nullptr, FacilityCode},
    {"log-file", required_argument, nullptr, LogFileCode},
    {"pause", no_argument, nullptr, 'p'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// Any code but the first two gives "--dosbox-conf", so this may be called only with the three DOS
// codes.
std::string_view DosOptionOf(int code) {
  return code == DosDriveCode ? "--dos-drive" : code == DosBoxCode ? "--dosbox" : "--dosbox-conf";
}
// "+": the first argument that is no option ends them (menu takes none);
// ":": getopt prints nothing, the mistakes are worded here.
constexpr const char* ShortOptions = "+:c:C:d:hpV";

// Names the kind of value an option wants, for the message when it is missing. A new long option
// that takes a value needs its own test above the DosDriveCode comparison, or it would be worded
// as a DOS option.
std::string Needs(int letter) {
  if (letter == ConfigCode || letter == LogFileCode) return "FILE";
  if (letter == IdleCode) return "DURATION";
  if (letter == FacilityCode) return "FACILITY";
  if (letter >= DosDriveCode) return DosOptionValue(DosOptionOf(letter));
  return letter == 'd' ? "LETTER=FOLDER" : "FOLDER";
}

}  // namespace

// "D=/srv/games", also "d:=/srv/games".
bool ParseDrive(std::string_view value, bool dos, DriverOptions& options) {
  const std::string option = dos ? "--dos-drive" : "--drive";
  const std::size_t eq = value.find('=');
  // Without "=" both parts stay empty, and so the test below refuses the value.
  std::string_view letter = value.substr(0, eq == std::string_view::npos ? 0 : eq);
  // "d:=/srv/games" gives "d:" here and "d" after the colon is dropped.
  if (letter.size() == 2 && letter[1] == ':') letter.remove_suffix(1);
  const std::string_view folder = eq == std::string_view::npos ? std::string_view() : value.substr(eq + 1);
  // The size is tested first because letter[0] must not be read from an empty view.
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
  // Both kinds of drive share this list, so --drive D=/a followed by --dos-drive d:=/b is refused
  // too.
  for (const DriveMapping& earlier : options.drives) {
    if (earlier.letter == drive) {
      options.error = std::string("drive ") + drive + " is mapped twice";
      return false;
    }
  }
  // The folder is kept as typed, since a -C later on the command line can still change what a
  // relative one is taken from.
  options.drives.push_back({drive, std::string(folder), dos});
  return true;
}

DriverOptions ParseOptions(const std::vector<std::string>& args) {
  DriverOptions options;
  CommandWords words("menu", args);
  const int argc = words.Argc();

  optind = 0;  // glibc: start afresh, also in the middle of a bundle
  opterr = 0;
  for (;;) {
    const int result = getopt_long(argc, words.Argv(), ShortOptions, LongOptions, nullptr);
    if (result == -1) break;
    // A login shell is given "-c COMMAND" to run that command instead of
    // the menu: refused, with or without the command.
    if (result == 'c' || (result == ':' && optopt == 'c')) {
      options.action = DriverOptions::Action::CommandRefused;
      return options;
    }
    // Arguments take effect in order, so "--help --bogus" shows the help while "--bogus --help" is
    // a mistake.
    switch (result) {
      case 'h':
        options.action = DriverOptions::Action::Help;
        return options;
      case 'V':
        options.action = DriverOptions::Action::Version;
        return options;
      case 'p':
        options.pause = true;
        break;
      case LockedCode:
        options.locked = true;
        break;
      case 'C':
        options.directories.emplace_back(optarg);
        break;
      case ConfigCode:
        // Given twice, the last value wins; only folders and drives add up.
        options.configFile = optarg;
        break;
      case LogFileCode:
        options.logFile = optarg;
        break;
      case FacilityCode:
        if (!IsLogFacility(optarg))
          return Fail(options, std::string("--log-facility: '") + optarg +
                                   "' is not one of auth, authpriv, daemon, user, local0 to local7");
        options.logFacility = optarg;
        break;
      case IdleCode:
        // A duration of 0 still fills the optional, so it counts as given and differs from leaving
        // the option out.
        options.idleSeconds = ParseDuration(optarg);
        if (!options.idleSeconds)
          return Fail(options,
                      std::string("--idle-timeout wants a duration, as 15m, 90s or 1h30m, not '") + optarg + "'");
        break;
      case 'd':
        // The reason is already in options.error, hence the empty string.
        if (!ParseDrive(optarg, false, options)) return Fail(options, "");
        break;
      case DosDriveCode:
      case DosBoxCode:
      case DosBoxConfCode:
        if (!TakeDosOption(DosOptionOf(result), optarg, options)) return Fail(options, "");
        break;
      default:
        // getopt's "?" for an unknown option and ":" for a missing value end up here.
        return Fail(options, OptionMistake(result, words.At(optind - 1), LongOptions, Needs));
    }
  }
  // Parsing stopped at the first word that is no option, so that one is named.
  if (optind < argc) return Fail(options, "unexpected argument '" + words.At(optind) + "'");
  // Checked after the loop because --locked may come after the options that need it.
  if (!options.locked && (!options.configFile.empty() || options.idleSeconds || options.logFile || options.logFacility))
    return Fail(options, "--config, --idle-timeout, --log-file and --log-facility go with --locked");
  return options;
}

bool MapDrives(const std::vector<DriveMapping>& mappings, const std::string& startDir, DriverHost& host,
               DriveTable& drives, std::string& error) {
  // Stops at the first bad folder; drives mapped before it stay in the table, so on false the
  // caller should not go on with it.
  for (const DriveMapping& mapping : mappings) {
    std::filesystem::path folder(mapping.folder);
    if (folder.is_relative()) folder = std::filesystem::path(startDir) / folder;
    // Works on the text alone: "games/../saves" from /srv becomes /srv/saves without following a
    // link at games. The loop below then turns "/srv/games/" into "/srv/games" but leaves a lone
    // "/" whole.
    std::string root = folder.lexically_normal().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // Repeats the option for the messages, with the letter in upper case and the folder as typed.
    const std::string option =
        std::string(mapping.dos ? "--dos-drive " : "--drive ") + mapping.letter + "=" + mapping.folder;
    if (!host.IsDirectory(root)) {
      error = option + ": no such folder";
      return false;
    }
    // Applies to DOS drives only; a plain --drive may have a double quote in its folder name.
    if (mapping.dos && !CanMountInDosBox(root)) {
      error = option + ": DOSBox cannot mount a folder whose name holds a double quote";
      return false;
    }
    // `root` is moved from here, so every check that needs it has to come before.
    drives.Map(mapping.letter, std::move(root));
    if (mapping.dos) drives.MarkDos(mapping.letter);
  }
  return true;
}

// The exit codes in the last paragraph are set in main.cpp and outside_loop.cpp, so a change there
// needs one here. TOLVIK_LOCKED_CONFIG is joined to its neighbours by the compiler and so has to
// be a string literal.
std::string HelpText() {
  return "Usage: menu [OPTION]...\n"
         "Runs the Tolvik menu shell in the current directory, then carries out the\n"
         "script \"()TEMP.BAT\" that it leaves behind, and starts the shell again until\n"
         "the user leaves the top menu.\n"
         "\n"
         "  -C, --directory FOLDER  start in FOLDER instead of the current directory\n"
         "                          (repeatable, each from the one before)\n"
         "  -d, --drive L=FOLDER    let drive L: stand for FOLDER (repeatable), a relative\n"
         "                          one taken from the -C folder; C: is always the\n"
         "                          root directory /\n"
         "      --dos-drive L=FOLDER\n"
         "                          as --drive, and the commands on L: are DOS\n"
         "                          programs, run in DOSBox with every DOS drive mounted\n"
         "      --dosbox PROGRAM    the DOSBox to start (default: dosbox on PATH)\n"
         "      --dosbox-conf FILE  more DOSBox settings, read after the driver's own\n"
         "  -p, --pause             after each command, wait for Enter before the menu\n"
         "                          comes back\n"
         "      --locked            a menu to log in to: it cannot be changed, typed\n"
         "                          parameters are plain words, and only ESC in the\n"
         "                          main menu leaves; refused where the user could\n"
         "                          change the menu folder or a menu in it\n"
         "      --config FILE       locked: the settings file, instead of\n"
         "                          " TOLVIK_LOCKED_CONFIG
         "\n"
         "      --idle-timeout DURATION\n"
         "                          locked: end the login after so long without a\n"
         "                          key at the menu (15m, 90s, 1h30m; 0: never)\n"
         "      --log-file FILE     locked: the audit lines go to FILE, not to syslog\n"
         "      --log-facility NAME locked: syslog's facility (default: authpriv)\n"
         "  -h, --help              show this help and end\n"
         "  -V, --version           show the version and end\n"
         "\n"
         "The shell \"tolvik\" is taken from beside this program, else from PATH.\n"
         "Commands and directories of a menu are found ignoring case, so that \"VIM\"\n"
         "runs vim and \"CD \\USR\\BIN\" reaches /usr/bin.\n"
         "\n"
         "Exit status: 0 when the user leaves the menu; the shell's own exit code when\n"
         "it ends with an error; 1 for -c COMMAND (menu runs none), when an old\n"
         "\"()TEMP.BAT\" cannot be removed or a new one cannot be read, when the\n"
         "start folder is gone, or when standard output cannot be written; 2 for a\n"
         "bad option, a missing folder or a menu that --locked refuses (or its\n"
         "configuration); 127 when the shell is missing.\n";
}

// TOLVIK_VERSION must be a string literal as well, for the same joining.
std::string VersionText() { return "menu (Tolvik) " TOLVIK_VERSION "\n"; }

}  // namespace tolvik
