// The Windows console host alone, for console_run.sh: each key it reads is
// written on the screen as "key CH SCAN" (hexadecimal), a Ctrl+Break as
// "break"; ESC ends it. Test code: never installed.

#include <cstdio>

#include "pc/text_screen.h"
#include "wincon/console_host.h"

int main() {
  tolvik::ConsoleHost host;
  tolvik::TextScreen screen;
  for (int row = 1; row <= tolvik::ScreenRows; ++row) {
    const tolvik::KeyEvent key = host.WaitKey(screen);
    if (key == tolvik::EscKey()) break;
    char line[32];
    if (key.Break)
      std::snprintf(line, sizeof line, "break");
    else
      std::snprintf(line, sizeof line, "key %02X %02X", key.Ch, key.Scan);
    for (int col = 1; line[col - 1] != '\0'; ++col) screen.At(col, row).Ch = static_cast<std::uint8_t>(line[col - 1]);
  }
  host.Close();
  return 0;
}
