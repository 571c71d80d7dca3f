#include "shell_screens.h"

#include <cstdint>

#include "any_key.h"
#include "console.h"
#include "program_halt.h"
#include "prompt_text.h"

namespace tolvik {

namespace {
constexpr std::uint8_t KeyEsc = 27;
constexpr std::string_view Bell = "\a";
}  // namespace

bool WelcomeScreen() {
  StartDialogScreen();
  WriteLn("Welcome to Tolvik 3.10!");
  WriteLn("Since there seems to be no main menu definition file available, we will start");
  WriteLn("by defining the first entry of the main menu.");
  Write("Press ESC to quit now or any other key to define the first menu entry.");
  return ReadAnyKey() != KeyEsc;  // a two-code key is any other key
}

void MissingMenuScreen(std::string_view title) {
  StartDialogScreen();
  Write("The definition file for the menu \"");
  Write(title);
  WriteLn("\" was not found.");
  Write("Press any key to start defining the first entry of that menu.");
  ReadAnyKey();
}

void MessageScreen(std::string_view message) {
  StartDialogScreen();
  Write(Bell);
  WriteLn(message);
  Write("Press any key to continue.");
  ReadAnyKey();
}

void ReadErrorStop(std::string_view fileName) {
  StartDialogScreen();
  Write(Bell);
  Write(Bell);
  Write("Error while reading the file ");
  Write(fileName);
  WriteLn("!");
  Halt(1);
}

}  // namespace tolvik
