#include "screen/start_screen.h"

#include "screen/console.h"
#include "screen/screen_module.h"

namespace tolvik {

void StartScreen() {
  SetColors(15, 0);
  ClearScreen();
  DirectVideo = false;
}

}  // namespace tolvik
