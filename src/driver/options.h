#pragma once
// The command line of `menu`. (The shell itself reads none.)

#include <string>
#include <vector>

#include "driver/drive_table.h"
#include "posix/driver_host.h"

namespace tolvik {

struct DriveMapping {
  char letter = 0;     // upper case
  std::string folder;  // as given
};

struct DriverOptions {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  std::vector<DriveMapping> drives;
  std::vector<std::string> directories;  // -C, in order, each from the one before
  bool pause = false;
  bool locked = false;  // a menu that can be used but not changed or left
  std::string error;  // what was wrong, when Error
};

// Reads the arguments after the program name, in order, with getopt_long:
// bundled short options, abbreviated long ones, "--" to end them. --help
// and --version answer at once, the first mistake is the error.
DriverOptions ParseOptions(const std::vector<std::string>& args);

// Maps each drive onto its folder, a relative folder being taken from
// `startDir`. False with `error` set when a folder is not a directory.
bool MapDrives(const std::vector<DriveMapping>& mappings, const std::string& startDir, DriverHost& host,
               DriveTable& drives, std::string& error);

std::string HelpText();
std::string VersionText();

}  // namespace tolvik
