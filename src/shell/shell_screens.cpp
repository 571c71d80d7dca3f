#include "shell/shell_screens.h"

#include <cstdint>

#include "base/version.h"
#include "shell/any_key.h"
#include "screen/console.h"
#include "base/program_halt.h"
#include "screen/screen_module.h"
#include "screen/start_screen.h"
#include "menus/menu_state.h"

namespace tolvik {

namespace {
constexpr std::string_view Bell = "\a";
}  // namespace

bool WelcomeScreen() {
  StartScreen();
  WriteLn("Welcome to Tolvik " TOLVIK_VERSION "!");
  WriteLn("Since there seems to be no main menu definition file available, we will start");
  WriteLn("by defining the first entry of the main menu.");
  Write("Press ESC to quit now or any other key to define the first menu entry.");
  if (!ShellLocked) return ReadAnyKey() != chr::Esc;  // a two-code key is any other key
  // Locked, no entry may be defined: only ESC is taken.
  while (ReadAnyKey() != chr::Esc) Beep();
  return false;
}

void MissingMenuScreen(std::string_view title) {
  StartScreen();
  Write("The definition file for the menu \"");
  Write(title);
  WriteLn("\" was not found.");
  Write("Press any key to start defining the first entry of that menu.");
  ReadAnyKey();
}

void MessageScreen(std::string_view message) {
  StartScreen();
  Write(Bell);
  WriteLn(message);
  Write("Press any key to continue.");
  ReadAnyKey();
}

void ReadErrorStop(std::string_view fileName) {
  StartScreen();
  Write(Bell);
  Write(Bell);
  Write("Error while reading the file ");
  Write(fileName);
  WriteLn("!");
  Halt(1);
}

}  // namespace tolvik
