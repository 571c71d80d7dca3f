#pragma once
// Test support: a PC over a scripted keyboard.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "headless_host.h"
#include "screen/console.h"
#include "pc/pc.h"
#include "base/program_halt.h"

namespace tolvik::testing {

class HeadlessPc {
 public:
  explicit HeadlessPc(std::initializer_list<KeyEvent> keys = {}) : host(keys), pc(host) { InitConsole(); }

  TextScreen& Screen() { return pc.Screen(); }
  std::string Row(int row) const { return pc_const().RowText(row); }
  std::uint8_t AttrAt(int col, int row) { return pc.Screen().At(col, row).Attr; }

  HeadlessHost host;
  Pc pc;

 private:
  const TextScreen& pc_const() const { return const_cast<Pc&>(pc).Screen(); }
};

// Runs fn; gives back how the program ended if it halted.
std::optional<ProgramHalt> RunUntilHalt(const std::function<void()>& fn);

}  // namespace tolvik::testing
