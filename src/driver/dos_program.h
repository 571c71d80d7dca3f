#pragma once
// A script's command on a DOS drive: a DOS program, which runs in DOSBox
// rather than through /bin/sh.

#include <string>
#include <string_view>

#include "driver/drive_table.h"
#include "hostfs/driver_host.h"

namespace tolvik {

// Where DOSBox shows the DOS screen.
enum class DosBoxScreen {
  Window,    // a window on the display, or where SDL_VIDEODRIVER sends it
  Terminal,  // this terminal, as a picture drawn in letters (libcaca, aalib)
  None,      // nowhere: no display, and no SDL_VIDEODRIVER chosen
};

// From the environment: DISPLAY or WAYLAND_DISPLAY set (not empty) gives a
// window, SDL_VIDEODRIVER caca or aalib the terminal, any other
// SDL_VIDEODRIVER is the user's choice of window; none of them, no screen.
DosBoxScreen DosBoxScreenOf(const char* display, const char* waylandDisplay, const char* sdlVideoDriver);

struct DosBoxSettings {
  std::string program = "dosbox";  // a host path, or a name to look up along the search path
  std::string extraConf;           // a host path of the user's own settings; empty: none
  DosBoxScreen screen = DosBoxScreen::Window;
};

// The file in DOSBox's private folder that takes its messages, and how many
// of its last lines are shown when DOSBox did not start.
inline constexpr std::string_view DosBoxLogFile = "dosbox.log";
inline constexpr std::size_t DosBoxLogLinesShown = 8;

// How long DOSBox may take to carry out its autoexec before the driver gives up on it.
inline constexpr int DosBoxStartSeconds = 20;

enum class DosRun {
  Ran,      // DOSBox started, ran the command and ended
  Nothing,  // an empty command
  Failed,   // DOSBox is missing or did not start; the reason was printed
};

// Runs `line` in DOSBox with every DOS drive mounted, from the current
// directory of the current drive, which must be a DOS drive. The
// configuration, and DOSBox's own messages unless it draws in this
// terminal, go into a private folder that is removed afterwards; the end of
// the messages is shown when DOSBox did not start. Without a screen for
// DOSBox nothing is started, and one line says why and what to do.
DosRun RunInDosBox(std::string_view line, const DriveTable& drives, const DosBoxSettings& settings, DriverHost& host);

}  // namespace tolvik
