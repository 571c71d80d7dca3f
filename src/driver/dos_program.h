#pragma once
// A script's command on a DOS drive: a DOS program, which runs in DOSBox
// rather than through /bin/sh.

#include <string>
#include <string_view>

#include "driver/drive_table.h"
#include "hostfs/driver_host.h"

namespace tolvik {

struct DosBoxSettings {
  std::string program = "dosbox";  // a host path, or a name to look up along the search path
  std::string extraConf;           // a host path of the user's own settings; empty: none
};

// How long DOSBox may take to carry out its autoexec before the driver gives up on it.
inline constexpr int DosBoxStartSeconds = 20;

enum class DosRun {
  Ran,      // DOSBox started, ran the command and ended
  Nothing,  // an empty command
  Failed,   // DOSBox is missing or did not start; the reason was printed
};

// Runs `line` in DOSBox with every DOS drive mounted, from the current
// directory of the current drive, which must be a DOS drive. The
// configuration goes into a private folder that is removed afterwards.
DosRun RunInDosBox(std::string_view line, const DriveTable& drives, const DosBoxSettings& settings,
                   DriverHost& host);

}  // namespace tolvik
