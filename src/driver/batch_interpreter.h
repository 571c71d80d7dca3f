#pragma once
// The part of the DOS command interpreter that the shell's launch scripts
// need: echo switching, drive and directory changes, CLS, the MENU that
// starts the loop again, and commands, which /bin/sh runs, or DOSBox on a
// DOS drive.

#include <string>
#include <vector>

#include "driver/dos_program.h"
#include "driver/drive_table.h"
#include "hostfs/driver_host.h"

namespace tolvik {

class AuditLog;

// What the interpreter keeps from one script to the next, as DOS keeps the
// current drive, each drive's directory and the echo switch across chained
// batch files. Echo starts off: the loop acts as a MENU batch file that
// begins with "@ECHO OFF", so that none of its own lines show.
struct DosSession {
  DriveTable drives;
  bool echoOn = false;
  bool pauseAfterCommand = false;  // wait for the user after each command
  DosBoxSettings dosbox;           // what runs the commands on DOS drives
  // `menu --locked`: typed parameters are plain words (command_line.h), and
  // the shell's own Ctrl+Break starts it again instead of ending the loop.
  bool locked = false;
  // Locked: the login's audit log, which hears of each command's start and
  // end, and the description the shell wrote of the chosen entry.
  AuditLog* audit = nullptr;
  std::string entryNote;
  bool idleLogout = false;  // the loop ended because the shell timed out
};

enum class ScriptEnd {
  Finished,   // the last line was carried out
  MenuAgain,  // a "MENU" line: the loop starts again, the rest of the script is not run
};

// Carries out the lines in order. A failing line (a bad drive, a missing
// directory, a command's non-zero status) is reported as DOS does, if at all,
// and the script goes on.
ScriptEnd RunBatchScript(const std::vector<std::string>& lines, DosSession& session, DriverHost& host);

}  // namespace tolvik
