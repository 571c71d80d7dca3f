// The program entry: the shell on the real terminal. Of the command line it
// takes -h/--help and -V/--version alone, answered before the terminal is touched;
// of the environment the terminal's TERM, ESCDELAY and NO_COLOR and what the
// loop driver sets (that it runs, whether locked, the folder for the launch
// script, the idle time); of the files only the menus and the script.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/driver_mark.h"
#include "base/program_halt.h"
#include "cli/command_words.h"
#include "cli/standard_output.h"
#include "menus/start_dir.h"
#include "pc/pc.h"
#include "shell/idle_logout.h"
#include "shell/program.h"
#include "shell/shell_arguments.h"
#include "shell/shell_state.h"
// The build picks the host: the Windows console or the Unix terminal.
#ifdef _WIN32
#include "wincon/console_session.h"
using ScreenSession = tolvik::ConsoleSession;
using ScreenUnavailable = tolvik::ConsoleUnavailable;
#else
#include "terminal/terminal_session.h"
using ScreenSession = tolvik::TerminalSession;
using ScreenUnavailable = tolvik::TerminalUnavailable;
#endif

namespace {

// The terminal cannot be taken over, so the shell never started. No menu
// file and no script was touched; the loop driver stops on any non-zero code.
constexpr int NoTerminalExitCode = 2;
// An argument the shell does not take.
constexpr int BadUsageExitCode = 2;
// Locked without the loop's folder for the script: nothing was touched.
constexpr int NoScriptFolderExitCode = 2;

void PrintReport(const std::string& report) {
  if (!report.empty()) std::printf("%s\n", report.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tolvik;
  CheckStandardOutputAtExit("tolvik");
  const ShellStart arguments = ReadShellArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (arguments.action) {
    case ShellStart::Action::Help:
      std::fputs(ShellHelpText().c_str(), stdout);
      return 0;
    case ShellStart::Action::Version:
      std::fputs(ShellVersionText().c_str(), stdout);
      return 0;
    case ShellStart::Action::Refused:
      std::fputs(UsageMistake("tolvik", arguments.mistake).c_str(), stderr);
      return BadUsageExitCode;
    case ShellStart::Action::Run:
      break;
  }
  // Only the loop driver locks the shell; its own command line cannot.
  const char* lockedMark = std::getenv(LockedMarkVariable);
  const bool locked = lockedMark != nullptr && *lockedMark != '\0';
  const char* folder = std::getenv(ScriptFolderVariable);
  const bool haveFolder = folder != nullptr && *folder != '\0';
  // A locked user cannot write the menu folder, nor may the script land there.
  if (locked && !haveFolder) {
    std::fprintf(stderr, "tolvik: locked, but %s names no folder for the launch script; start it with menu --locked\n",
                 ScriptFolderVariable);
    return NoScriptFolderExitCode;
  }
  try {
    // Before the screen is touched: the directory goes into every script.
    if (const StartDir start = ReadStartDir(); !start.Refusal.empty()) {
      std::fprintf(stderr, "%s\n", start.Refusal.c_str());
      return StartDirRefused;
    }
    ScreenSession session;
    // Locked, the driver may give the login an idle time.
    std::optional<IdleLogoutHost> idle;
    if (locked) {
      if (const std::optional<std::chrono::seconds> seconds = IdleTimeOf(std::getenv(IdleSecondsVariable)))
        idle.emplace(session.TheHost(), *seconds);
    }
    ProgramHalt end;
    bool commandChosen = false;
    {
      Pc pc(idle ? static_cast<Host&>(*idle) : session.TheHost());
      ShellState shell(pc);
      shell.Menus.Locked = locked;
      if (haveFolder) shell.Menus.ScriptFolder = folder;
      end = RunTolvik(shell);
      commandChosen = shell.Loop.CommandChosen;
      // The screen as the program left it: cleared at a normal end, the
      // message left standing by an error stop, the "^C" of a Ctrl+Break.
      session.End(pc.Screen());
    }
    PrintReport(end.Report);
    // Without the driver the script would wait unseen.
    if (end.ExitCode == 0 && commandChosen && std::getenv(DriverMarkVariable) == nullptr)
      std::fputs(NoDriverNote().c_str(), stderr);
    return end.ExitCode;
  } catch (const ScreenUnavailable& e) {
    std::fprintf(stderr, "tolvik: %s\n", e.what());
    return NoTerminalExitCode;
  } catch (...) {  // a halt outside the program proper; the session is given back
    const ProgramHalt halt = HaltInFlight();
    PrintReport(halt.Report);
    return halt.ExitCode;
  }
}
