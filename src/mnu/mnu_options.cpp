/*
 * Turns the command line into one MnuOptions value, or into an Error action with its message.
 * Option values are gathered first, then the remaining words are matched to a command, and only
 * then is each option tested against that command, because options may stand before the command's
 * name. Help and version return as soon as they are met, ahead of those tests. The locked options
 * collect in a separate MnuOptions and are merged last by WithLockedOptions.
 */
#include "mnu/mnu_options.h"

#include <getopt.h>

#include <map>
#include <utility>

#include "base/version.h"
#include "cli/command_words.h"
#include "cli/option_mistake.h"

namespace tolvik::mnu {

namespace {

// Starts from fresh options, so nothing parsed before the mistake reaches the caller along with
// the error.
MnuOptions Fail(std::string error) {
  MnuOptions options;
  options.action = MnuOptions::Action::Error;
  options.error = std::move(error);
  return options;
}

// The positional arguments that each command takes: the least and the most.
struct Arity {
  // The counts leave out the command word itself: load takes 1 to 2, its dump file and perhaps a
  // folder.
  MnuOptions::Action action;
  std::size_t least;
  std::size_t most;
};

// The map is built on the first call and lives until the program ends, so the iterator and the
// Arity reference that ParseMnuOptions takes from it stay valid.
const std::map<std::string, Arity>& Commands() {
  static const std::map<std::string, Arity> commands = {
      {"dump", {MnuOptions::Action::Dump, 0, 1}},
      {"load", {MnuOptions::Action::Load, 1, 2}},
      {"check", {MnuOptions::Action::Check, 0, 1}},
      {"tree", {MnuOptions::Action::Tree, 0, 1}},
  };
  return commands;
}

// The locked options, each where it belongs.
MnuOptions WithLockedOptions(MnuOptions options, MnuOptions locked) {
  // The order of these tests decides which message wins, and later ones lean on earlier ones.
  // `tree --locked --as USER` fails on --locked, while `tree --config FILE` is let through as
  // belonging to tree and then fails for want of --as.
  const bool check = options.action == MnuOptions::Action::Check;
  const bool tree = options.action == MnuOptions::Action::Tree;
  if (locked.locked && !check) return Fail("--locked belongs to check");
  // The test before has refused --locked for other commands, so a set flag here already means
  // check, and this one condition covers both halves of the message.
  if (!locked.escapeLists.empty() && !locked.locked) return Fail("--escape-list belongs to check --locked");
  if (!locked.asUser.empty() && !tree) return Fail("--as belongs to tree");
  if (!locked.config.empty() && !check && !tree) return Fail("--config belongs to check and tree");
  if (!locked.config.empty() && tree && locked.asUser.empty()) return Fail("tree --config needs --as USER");
  // folderGiven, not the folder's value, is tested, so the default folder does not clash with
  // --config.
  if (!locked.config.empty() && options.folderGiven) return Fail("name a FOLDER or --config FILE, not both");
  options.locked = locked.locked;
  options.config = std::move(locked.config);
  options.asUser = std::move(locked.asUser);
  options.escapeLists = std::move(locked.escapeLists);
  return options;
}

}  // namespace

MnuOptions ParseMnuOptions(const std::vector<std::string>& args) {
  CommandWords words("mnu", args);

  // No short forms, as for `menu`.
  enum : int { DosDriveCode = 256, LockedCode, ConfigCode, AsCode, EscapeListCode };
  // The long-only options have codes from 256 up, beyond the range of a character, so they cannot
  // be mistaken for 'd', 'h' or 'V'. The row of nulls and zeros marks the end of the table for
  // getopt_long and must stay last.
  static const option LongOptions[] = {
      {"as", required_argument, nullptr, AsCode},
      {"config", required_argument, nullptr, ConfigCode},
      {"dos-drive", required_argument, nullptr, DosDriveCode},
      {"escape-list", required_argument, nullptr, EscapeListCode},
      {"locked", no_argument, nullptr, LockedCode},
      {"drive", required_argument, nullptr, 'd'},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  // The values of --drive and --dos-drive, in order, each marked true for a DOS drive.
  std::vector<std::pair<bool, std::string>> driveValues;
  MnuOptions locked;  // what the locked options set
  opterr = 0;         // the messages are our own, in the words `menu` uses
  optind = 0;         // a fresh scan on every call
  for (;;) {
    // The leading colon makes getopt_long return ':' for a missing value and '?' for an unknown
    // option, so the message can tell the two apart. Both reach the default case.
    const int c = getopt_long(words.Argc(), words.Argv(), ":d:hV", LongOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      // Returns at once, so mistakes in later words go unnoticed; a mistake in an earlier option
      // has already ended the scan.
      case 'h': {
        MnuOptions options;
        options.action = MnuOptions::Action::Help;
        return options;
      }
      case 'V': {
        MnuOptions options;
        options.action = MnuOptions::Action::Version;
        return options;
      }
      // The value is only stored here. It is parsed once the command is known, so that a drive
      // given to dump is refused for being there at all and not for how it is written.
      case 'd':
        driveValues.emplace_back(false, optarg);
        break;
      case DosDriveCode:
        driveValues.emplace_back(true, optarg);
        break;
      case LockedCode:
        locked.locked = true;
        break;
      case ConfigCode:
        locked.config = optarg;
        break;
      case AsCode:
        locked.asUser = optarg;
        break;
      case EscapeListCode:
        locked.escapeLists.emplace_back(optarg);
        break;
      // The function passed along names the value that an option wants: USER for --as,
      // LETTER=FOLDER for the two drive options and FILE for the rest.
      default:
        // getopt moves the words that are no options behind the ones it has read.
        return Fail(OptionMistake(c, words.At(optind - 1), LongOptions, [](int code) {
          return std::string(code == AsCode ? "USER" : code == DosDriveCode || code == 'd' ? "LETTER=FOLDER" : "FILE");
        }));
    }
  }
  std::vector<std::string> positional;
  // getopt_long by default moves non-options to the end, so `mnu check DIR --drive X=/data` still
  // leaves "check" and "DIR" from optind on.
  for (int i = optind; i < words.Argc(); ++i) positional.push_back(words.At(i));
  if (positional.empty()) return Fail("a command is needed: dump, load, check or tree");
  const auto command = Commands().find(positional.front());
  if (command == Commands().end()) return Fail("unknown command '" + positional.front() + "'");
  // With the command word gone, the size compares directly with the Arity counts and index 0 is
  // the first argument.
  positional.erase(positional.begin());
  const Arity& arity = command->second;
  // Only load has a least count above 0, which is why the message can speak of a dump file.
  // Another command with a required argument would need its own words.
  if (positional.size() < arity.least) return Fail(command->first + " needs the dump FILE to read");
  // The index of the first surplus word equals the most allowed: for `mnu dump A B` the most is 1,
  // and positional[1] is "B".
  if (positional.size() > arity.most)
    return Fail("unexpected argument '" + positional[arity.most] + "' after " + command->first);

  MnuOptions options;
  options.action = arity.action;
  // load keeps its folder in second place and does not set folderGiven. That flag matters here
  // only beside --config, which WithLockedOptions refuses for load before it looks at the flag.
  if (options.action == MnuOptions::Action::Load) {
    options.file = positional[0];
    if (positional.size() > 1) options.folder = positional[1];
  } else if (!positional.empty()) {
    options.folder = positional[0];
    options.folderGiven = true;
  }
  if (!driveValues.empty() && options.action != MnuOptions::Action::Check)
    return Fail("--drive belongs to check, where commands are looked for");
  // The same drive rules as `menu`'s, and the same messages.
  DriverOptions mapped;
  // Both kinds of drive go into the same DriverOptions in the order they were typed, and the first
  // value that ParseDrive refuses ends the parse with its message.
  for (const auto& [dos, value] : driveValues)
    if (!ParseDrive(value, dos, mapped)) return Fail(mapped.error);
  options.drives = std::move(mapped.drives);
  return WithLockedOptions(std::move(options), std::move(locked));
}

// This text is written by hand apart from LongOptions and Commands(), so a new option or command
// needs its lines here as well.
std::string MnuHelpText() {
  return "Usage: mnu COMMAND [ARGUMENT]... [OPTION]...\n"
         "Shows, checks and writes the Tolvik menu files (.MNU) of a folder; FOLDER\n"
         "is the current directory when not given.\n"
         "\n"
         "  mnu dump [FOLDER]         write MAIN.MNU and every submenu that it reaches\n"
         "                            to standard output as TOML\n"
         "  mnu load FILE [FOLDER]    write the menu files that the dump FILE describes\n"
         "                            (\"-\" reads standard input); nothing is written\n"
         "                            unless the whole FILE is right\n"
         "  mnu check [FOLDER]        report, one line each, what the shell or menu\n"
         "                            would stumble on: FILE:ENTRY: message\n"
         "  mnu check --locked [FOLDER | --config FILE]\n"
         "                            also what a locked menu must not have: programs\n"
         "                            that open a shell or write files, programs and\n"
         "                            menus others could change, prompts whose words\n"
         "                            could be options\n"
         "  mnu check --config FILE   check the locked configuration and its folders\n"
         "  mnu tree [FOLDER]         show the menus as an indented outline\n"
         "  mnu tree --as USER [--config FILE]\n"
         "                            the menus that USER's locked login gets\n"
         "\n"
         "  -d, --drive L=FOLDER  for check: let drive L: stand for FOLDER, as with\n"
         "                        menu (repeatable); C: is always the root directory /,\n"
         "                        and a relative FOLDER is taken from check's FOLDER\n"
         "      --dos-drive L=FOLDER\n"
         "                        for check: as --drive, for a drive of DOS programs\n"
         "      --escape-list FILE\n"
         "                        for check --locked: more programs that escape\n"
         "                        (repeatable), beside the installed list\n"
         "  -h, --help            show this help and end\n"
         "  -V, --version         show the version and end\n"
         "\n"
         "Exit status: 0 when all went well and check found nothing; 1 when check\n"
         "reported something, a dump, load or tree could not be done, or standard\n"
         "output could not be written; 2 for bad usage or a folder or FILE that\n"
         "cannot be read.\n";
}

// The pieces join as adjacent string literals, so TOLVIK_VERSION has to be a macro that expands to
// a quoted string.
std::string MnuVersionText() { return "mnu (Tolvik) " TOLVIK_VERSION "\n"; }

}  // namespace tolvik::mnu
