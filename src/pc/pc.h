#pragma once
// The emulated PC: its screen memory and BIOS over one Host. The newest Pc
// is the installed one, and destroying it reinstates the one before, so a
// test may build a machine inside another. The program entry installs one
// over the terminal and each test one over a script of keys; either then
// calls InitConsole.

#include "pc/host.h"
#include "pc/text_screen.h"
#include "pc/virtual_bios.h"

namespace tolvik {

class Pc {
 public:
  explicit Pc(Host& host);
  ~Pc();
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  TextScreen& Screen() { return screen_; }
  VirtualBios& Bios() { return bios_; }
  Host& TheHost() { return host_; }

 private:
  Host& host_;
  TextScreen screen_;
  VirtualBios bios_;
  Pc* previous_;
};

// The installed machine. Calling it with none installed is a program fault.
Pc& ThePc();

}  // namespace tolvik
