/*
 * Draws the shell's full-screen messages. Each function clears to a fresh screen, writes its text
 * and then either waits for a key or, for the read error, ends the program. The caller redraws its
 * own screen afterwards, since nothing here restores what was shown before.
 */
#include "shell/shell_screens.h"

#include <cstdint>

#include "base/program_halt.h"
#include "base/version.h"
#include "screen/console.h"
#include "screen/start_screen.h"
#include "shell/any_key.h"

namespace tolvik {

namespace {
constexpr std::string_view Bell = "\a";
}  // namespace

bool WelcomeScreen(Console& con, bool locked) {
  StartScreen(con);
  con.WriteLn("Welcome to Tolvik " TOLVIK_VERSION "!");
  con.WriteLn("Since there seems to be no main menu definition file available, we will start");
  con.WriteLn("by defining the first entry of the main menu.");
  con.Write("Press ESC to quit now or any other key to define the first menu entry.");
  // Unlocked, a single key decides: ESC gives false, anything else true.
  if (!locked) return ReadAnyKey(con) != chr::Esc;  // a two-code key is any other key
  // Locked, no entry may be defined: only ESC is taken.
  while (ReadAnyKey(con) != chr::Esc) con.Beep();
  return false;
}

void MissingMenuScreen(Console& con, std::string_view title) {
  StartScreen(con);
  con.Write("The definition file for the menu \"");
  con.Write(title);
  con.WriteLn("\" was not found.");
  con.Write("Press any key to start defining the first entry of that menu.");
  ReadAnyKey(con);
}

void MessageScreen(Console& con, std::string_view message) {
  StartScreen(con);
  con.Write(Bell);
  con.WriteLn(message);
  con.Write("Press any key to continue.");
  ReadAnyKey(con);
}

void ReadErrorStop(Console& con, std::string_view fileName) {
  StartScreen(con);
  con.Write(Bell);
  con.Write(Bell);
  con.Write("Error while reading the file ");
  con.Write(fileName);
  con.WriteLn("!");
  // Halt must not return, because this function is declared [[noreturn]] and its callers go on as
  // if the menu had loaded.
  Halt(1);
}

}  // namespace tolvik
