#pragma once
// The few arguments `tolvik` takes before it touches the terminal, and the
// line it leaves when it runs without the loop driver around it.

#include <string>
#include <vector>

namespace tolvik {

struct ShellStart {
  enum class Action { Run, Help, Version, Refused };
  Action action = Action::Run;
  std::string mistake;  // what was wrong, when Refused
};

// No argument runs the shell; -h/--help or -V/--version answer (the first
// of them wins); anything else is refused. The options take the forms of
// `menu`'s and `mnu`'s: bundles, abbreviations, "--".
ShellStart ReadShellArguments(const std::vector<std::string>& args);

std::string ShellHelpText();
std::string ShellVersionText();
// One line for standard error when a command was chosen but no `menu` is
// there to carry out the script.
std::string NoDriverNote();

}  // namespace tolvik
