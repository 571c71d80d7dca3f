/*
 * Turns the command line into one decision for the caller: run, show help, show the version or
 * refuse. Parsing prints nothing and ends nothing; a refusal carries its wording in the result,
 * and the texts are returned as strings for the caller to print. The parse goes through getopt's
 * global variables, so it must not run on two threads at once.
 */
#include "shell/shell_arguments.h"

#include <getopt.h>

#include "base/version.h"
#include "cli/command_words.h"
#include "cli/option_mistake.h"

namespace tolvik {

ShellStart ReadShellArguments(const std::vector<std::string>& args) {
  // The loop driver starts the shell without arguments: nothing to parse,
  // and the option parser's code need not be paged in.
  if (args.empty()) return ShellStart{};
  static const option LongOptions[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  CommandWords words("tolvik", args);
  optind = 0;  // glibc: start afresh
  opterr = 0;  // the mistakes are worded as `menu` words them
  ShellStart start;
  for (;;) {
    // The leading "+" stops parsing at the first word that is no option, and the ":" makes a
    // missing argument distinct from an unknown option. Returning on the first h or V means that
    // "-hV" gives Help and the V is never looked at.
    const int result = getopt_long(words.Argc(), words.Argv(), "+:hV", LongOptions, nullptr);
    if (result == -1) break;
    switch (result) {
      case 'h':
        start.action = ShellStart::Action::Help;
        return start;
      case 'V':
        start.action = ShellStart::Action::Version;
        return start;
      default:
        start.action = ShellStart::Action::Refused;
        start.mistake = OptionMistake(result, words.At(optind - 1), LongOptions, [](int) { return std::string(); });
        return start;
    }
  }
  // Words left after the options, or after "--", are refused; only the first is named, so "tolvik
  // a b" reports 'a'.
  if (optind < words.Argc()) {
    start.action = ShellStart::Action::Refused;
    start.mistake = "unexpected argument '" + words.At(optind) + "'";
  }
  return start;
}

std::string ShellHelpText() {
  return "Usage: tolvik [OPTION]\n"
         "The Tolvik menu shell on an 80 x 25 text screen. It shows the menus of\n"
         "MAIN.MNU in the current directory and, when a command is chosen, writes it\n"
         "to the script \"()TEMP.BAT\" and ends; the loop driver \"menu\" runs the\n"
         "script and starts the shell again. Start Tolvik with \"menu\".\n"
         "\n"
         "  -h, --help     show this help and end\n"
         "  -V, --version  show the version and end\n"
         "\n"
         "Keys: Enter runs or opens an entry, ESC goes back, a digit finds the next\n"
         "entry whose description begins with the digits typed, F1 help, F2 add,\n"
         "F3 modify, F4 move, F5 delete.\n";
}

std::string ShellVersionText() { return "tolvik (Tolvik) " TOLVIK_VERSION "\n"; }

std::string NoDriverNote() {
  return "tolvik: the chosen command is in ()TEMP.BAT; 'menu' runs it (start Tolvik with 'menu')\n";
}

}  // namespace tolvik
