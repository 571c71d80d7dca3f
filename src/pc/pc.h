#pragma once
// The emulated PC: its screen memory and BIOS over one Host. Each is an
// object of its own, so that two machines can stand side by side: the
// program entry makes one over the terminal, and each test its own over a
// script of keys. The console (screen/console.h) draws on one.

#include "pc/host.h"
#include "pc/text_screen.h"
#include "pc/virtual_bios.h"

namespace tolvik {

class Pc {
 public:
  explicit Pc(Host& host) : host_(host), bios_(screen_, host) {}
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  TextScreen& Screen() { return screen_; }
  const TextScreen& Screen() const { return screen_; }
  VirtualBios& Bios() { return bios_; }
  Host& TheHost() { return host_; }

 private:
  Host& host_;
  TextScreen screen_;
  VirtualBios bios_;
};

}  // namespace tolvik
