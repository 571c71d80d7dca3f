#pragma once
// The configuration file that the driver hands DOSBox for one DOS program:
// its [autoexec] section mounts the drives, leaves the start mark, goes to
// the program's drive and directory, runs the command and ends DOSBox.
// Pure text: nothing here touches the machine.

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

struct DosBoxPlan {
  struct Mount {
    char letter = 0;
    std::string folder;  // absolute host folder
  };
  std::vector<Mount> mounts;     // every DOS drive
  char markDrive = 0;            // a drive letter no DOS drive uses
  std::string markFolder;        // the host folder it stands for
  char drive = 0;                // where the command runs
  std::vector<std::string> dir;  // its directory below the root, DOS names
  std::string command;           // the command line in code page 437, as typed
};

// The file written on the mark drive once DOSBox carries out the autoexec:
// DOSBox ends with 0 whether it started or not.
inline constexpr std::string_view DosBoxStartMark = "STARTED";

std::string DosBoxConfText(const DosBoxPlan& plan);

// DOSBox cannot mount a folder whose name holds a double quote.
bool CanMountInDosBox(std::string_view folder);

// The 8.3 name under which DOSBox shows the host name `name`: upper case;
// a name that does not fit, or holds blanks, becomes its first letters,
// "~N" and the first three letters of its last extension ("LONGFO~1",
// "X~1.HTM"). `before` are the names in the same folder ahead of it in the
// file system's order: DOSBox numbers names with the same first letters in
// that order.
std::string DosBoxShortName(std::string_view name, const std::vector<std::string>& before);

}  // namespace tolvik
