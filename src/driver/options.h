#pragma once
// The command line of `menu`. (The shell takes its few arguments itself, in
// shell/shell_arguments.h.)

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/drive_table.h"
#include "hostfs/driver_host.h"

namespace tolvik {

struct DriveMapping {
  char letter = 0;     // upper case
  std::string folder;  // as given
  bool dos = false;    // a DOS drive, whose programs run in DOSBox
};

struct DriverOptions {
  // CommandRefused: -c, as sshd and su start a login shell with a command.
  enum class Action { Run, Help, Version, Error, CommandRefused };
  Action action = Action::Run;
  std::vector<DriveMapping> drives;
  std::vector<std::string> directories;  // -C, in order, each from the one before
  bool pause = false;
  bool locked = false;  // a menu that can be used but not changed or left
  // Locked only, each winning over the configuration file's setting.
  std::string configFile;                  // empty: the default place
  std::optional<unsigned> idleSeconds;     // --idle-timeout
  std::optional<std::string> logFile;      // --log-file
  std::optional<std::string> logFacility;  // --log-facility
  std::string dosbox;                      // the DOSBox program as given; empty: "dosbox" on PATH
  std::string dosboxConf;                  // a configuration file of the user's own for DOSBox, as given
  std::string error;                       // what was wrong, when Error
};

// Reads the arguments after the program name, in order, with getopt_long:
// bundled short options, abbreviated long ones, "--" to end them. --help
// and --version answer at once, the first mistake is the error.
DriverOptions ParseOptions(const std::vector<std::string>& args);

// Takes "L=FOLDER" (also "L:=FOLDER"), the value of --drive, or of
// --dos-drive when `dos`. False with `options.error` set.
bool ParseDrive(std::string_view value, bool dos, DriverOptions& options);

// Maps each drive onto its folder, a relative folder being taken from
// `startDir`. False with `error` set when a folder is not a directory.
bool MapDrives(const std::vector<DriveMapping>& mappings, const std::string& startDir, DriverHost& host,
               DriveTable& drives, std::string& error);

std::string HelpText();
std::string VersionText();

}  // namespace tolvik
