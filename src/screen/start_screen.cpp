#include "screen/start_screen.h"

#include "screen/screen_module.h"

namespace tolvik {

void StartScreen(Console& con) {
  SetColors(con, 15, 0);
  con.ClearScreen();
  con.DirectVideo = false;
}

}  // namespace tolvik
