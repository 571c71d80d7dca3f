#pragma once
// Runs the whole program headless over a script of keys, with the files of
// a scratch directory, and keeps the PC so that the last screen can be read.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/program_halt.h"
#include "pc/pc.h"
#include "shell/shell_state.h"
#include "support/headless_host.h"

namespace tolvik::testing {

// A scripted keyboard that can also change the world at a given key wait,
// as a user at another terminal might.
class ActingHost : public HeadlessHost {
 public:
  // Runs `action` just before the key wait numbered `wait` (from 0) is answered.
  void At(std::size_t wait, std::function<void()> action) { actions_[wait] = std::move(action); }
  KeyEvent WaitKey(const TextScreen& screen) override;

 private:
  std::map<std::size_t, std::function<void()>> actions_;
  std::size_t waits_ = 0;
};

// The answers of the new-entry dialog, typed.
void TypeCommandEntry(HeadlessHost& host, std::string_view description, char drive, std::string_view path,
                      std::string_view command, int line, const char* paramPrompt = nullptr);
void TypeSubmenuEntry(HeadlessHost& host, std::string_view description, std::string_view name, int line);
void TypeLine(HeadlessHost& host, std::string_view text);  // the text and Enter

// One program run: a fresh PC over the host's keys and a shell on it as a
// new process finds it.
class Session {
 public:
  Session() : pc(host), shell(pc) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  ProgramHalt Run();

  ActingHost host;
  Pc pc;
  ShellState shell;
  std::string Row(int row) const;  // the last screen
  const TextScreen& Screen() const;
  // The screen at key wait `wait` (from 0), and a row of it.
  const TextScreen& At(std::size_t wait) const;
  std::string Row(std::size_t wait, int row) const;
  // The key wait whose screen shows `text` on row `row`, the first one from `from`.
  std::size_t WaitShowing(int row, std::string_view text, std::size_t from = 0) const;
};

}  // namespace tolvik::testing
