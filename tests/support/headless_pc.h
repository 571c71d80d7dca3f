#pragma once
// Test support: a PC over a scripted keyboard, and a scratch directory that
// is the current directory for the length of a test.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "headless_host.h"
#include "screen/console.h"
#include "screen/pc/pc.h"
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

// A fresh directory under /tmp that is the current directory while it lives.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  // Whole-file helpers for fixtures.
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace tolvik::testing
