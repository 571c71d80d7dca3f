#include "shell/shell_arguments.h"

#include "base/version.h"

namespace tolvik {

ShellStart ReadShellArguments(const std::vector<std::string>& args) {
  if (args.empty()) return ShellStart::Run;
  if (args.size() == 1 && args[0] == "--help") return ShellStart::Help;
  if (args.size() == 1 && args[0] == "--version") return ShellStart::Version;
  return ShellStart::Refused;
}

std::string ShellHelpText() {
  return "Usage: tolvik [--help | --version]\n"
         "The Tolvik menu shell on an 80 x 25 text screen. It shows the menus of\n"
         "MAIN.MNU in the current directory and, when a command is chosen, writes it\n"
         "to the script \"()TEMP.BAT\" and ends; the loop driver \"menu\" runs the\n"
         "script and starts the shell again. Start Tolvik with \"menu\".\n"
         "\n"
         "  --help     show this help and end\n"
         "  --version  show the version and end\n"
         "\n"
         "Keys: Enter runs or opens an entry, ESC goes back, F1 help, F2 add,\n"
         "F3 modify, F4 move, F5 delete.\n";
}

std::string ShellVersionText() { return "tolvik (Tolvik) " TOLVIK_VERSION "\n"; }

std::string ShellUsageLine() { return "Usage: tolvik [--help | --version]\n"; }

std::string NoDriverNote() {
  return "tolvik: the chosen command is in ()TEMP.BAT; 'menu' runs it (start Tolvik with 'menu')\n";
}

}  // namespace tolvik
