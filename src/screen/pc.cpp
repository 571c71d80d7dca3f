#include "pc.h"

#include <cstdlib>

#include "console.h"

namespace tolvik {

namespace {
Pc* installed = nullptr;
}

Pc::Pc(Host& host) : host_(host), bios_(screen_, host), previous_(installed) {
  installed = this;
  InitConsole();
}

Pc::~Pc() { installed = previous_; }

Pc& ThePc() {
  if (installed == nullptr) std::abort();  // a program fault: nothing to draw on
  return *installed;
}

}  // namespace tolvik
