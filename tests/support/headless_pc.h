#pragma once
// Test support: a PC over a scripted keyboard, with its console set up.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "base/program_halt.h"
#include "headless_host.h"
#include "pc/pc.h"
#include "screen/console.h"

namespace tolvik::testing {

class HeadlessPc {
 public:
  explicit HeadlessPc(std::initializer_list<KeyEvent> keys = {}) : host(keys), pc(host), con(pc) {}

  TextScreen& Screen() { return pc.Screen(); }
  std::string Row(int row) const { return pc.Screen().RowText(row); }
  std::uint8_t AttrAt(int col, int row) { return pc.Screen().At(col, row).Attr; }

  HeadlessHost host;
  Pc pc;
  Console con;
};

// Runs fn; gives back how the program ended if it halted.
std::optional<ProgramHalt> RunUntilHalt(const std::function<void()>& fn);

}  // namespace tolvik::testing
