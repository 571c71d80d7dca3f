#pragma once
// The Host in the Windows console. The 80x25 screen is drawn with
// WriteConsoleOutputW at the window's top left, only the rows that changed,
// each byte as its code page 437 glyph in the PC's colours; the cursor takes
// the PC cursor's place and shape (a block for the insert cursor, whose top
// line is 0, an underline for any other). Keys come from ReadConsoleInputW
// as the BIOS codes them (console_keys.h). A window of 24 rows shows 24 rows
// around the cursor; a smaller one shows a message until it grows, and ESC
// there ends the program (ProgramHalt with exit code 0); a resize redraws.
// Ctrl+C and Ctrl+Break are a Ctrl+Break of the PC, never the console's
// default end. The console's input and output modes, its cursor, colours
// and the screen buffer's contents are put back by Close, and on every other
// way out (the destructor, exit(), std::terminate, the console closed).

#include <memory>
#include <stdexcept>

#include "pc/host.h"

namespace tolvik {

// Standard input or output is no console.
struct ConsoleUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ConsoleHost : public Host {
 public:
  // Takes over the console; throws ConsoleUnavailable. One at a time.
  ConsoleHost();
  ~ConsoleHost() override;  // Close()
  ConsoleHost(const ConsoleHost&) = delete;
  ConsoleHost& operator=(const ConsoleHost&) = delete;

  KeyEvent WaitKey(const TextScreen& screen) override;
  bool TakeBreak() override;
  void Tone(unsigned hz) override;
  void Delay(const TextScreen& screen, std::chrono::milliseconds ms) override;

  // Gives the console back as it was before. A second call does nothing.
  void Close() noexcept;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Closes the open ConsoleHost, if there is one: for atexit and
// std::terminate paths. Safe to call at any time, and again.
void RestoreConsole() noexcept;

}  // namespace tolvik
