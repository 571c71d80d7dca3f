#include "pc/pc.h"

#include <cstdlib>

namespace tolvik {

namespace {
Pc* installed = nullptr;
}

Pc::Pc(Host& host) : host_(host), bios_(screen_, host), previous_(installed) {
  installed = this;
}

Pc::~Pc() { installed = previous_; }

Pc& ThePc() {
  if (installed == nullptr) std::abort();  // a program fault: nothing to draw on
  return *installed;
}

}  // namespace tolvik
