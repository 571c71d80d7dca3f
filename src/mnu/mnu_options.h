#pragma once
// The command line of `mnu`: a command, its arguments, and options in the
// manner of `menu`'s, anywhere on the line.

#include <string>
#include <vector>

#include "driver/options.h"

namespace tolvik::mnu {

struct MnuOptions {
  enum class Action { Dump, Load, Check, Tree, Help, Version, Error };
  Action action = Action::Error;
  std::string folder = ".";
  std::string file;  // the dump that load reads; "-" for standard input
  std::vector<DriveMapping> drives;
  bool locked = false;                   // check: the locked check too
  std::string config;                    // check, tree: the locked configuration file
  std::string asUser;                    // tree: the menu this user gets
  std::vector<std::string> escapeLists;  // check --locked: more programs that escape
  bool folderGiven = false;
  std::string error;  // what was wrong, when Error
};

// Reads the arguments after the program name.
MnuOptions ParseMnuOptions(const std::vector<std::string>& args);

std::string MnuHelpText();
std::string MnuVersionText();

}  // namespace tolvik::mnu
