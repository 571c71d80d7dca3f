#pragma once
// The emulated PC: its screen memory and BIOS over one Host. Exactly one is
// installed at a time; the program entry installs one over the terminal and
// each test installs one over a script of keys.

#include "host.h"
#include "text_screen.h"
#include "virtual_bios.h"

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
