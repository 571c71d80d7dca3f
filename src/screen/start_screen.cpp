/*
 * Sets the colours, then clears, leaving all changes in the caller's console.
 */
#include "screen/start_screen.h"

#include "screen/console.h"

namespace tolvik {

void StartScreen(Console& con) {
  con.SetColors(15, 0);
  con.ClearScreen();
  con.DirectVideo = false;
}

}  // namespace tolvik
