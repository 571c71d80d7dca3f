#pragma once
// The few arguments `tolvik` takes before it touches the terminal, and the
// line it leaves when it runs without the loop driver around it.

#include <string>
#include <vector>

namespace tolvik {

enum class ShellStart { Run, Help, Version, Refused };

// No argument runs the shell; "--help" or "--version" alone answer it;
// anything else is refused.
ShellStart ReadShellArguments(const std::vector<std::string>& args);

std::string ShellHelpText();
std::string ShellVersionText();
// One line for standard error, after a refused argument.
std::string ShellUsageLine();
// One line for standard error when a command was chosen but no `menu` is
// there to carry out the script.
std::string NoDriverNote();

}  // namespace tolvik
