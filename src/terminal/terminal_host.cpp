#include "terminal/terminal_host.h"

#include "base/program_halt.h"

#include "pc/pc_keyboard.h"
#include "terminal/terminal_display.h"
#include "terminal/terminal_input.h"

namespace tolvik {

namespace {

using Clock = TerminalInput::Clock;

// ESC at the message of a terminal too small ends the program as ESC at the
// welcome screen does: normally, without a script.
constexpr int LeftWhileTooSmall = 0;

TerminalHost* openHost = nullptr;

}  // namespace

struct TerminalHost::State {
  TerminalDisplay display;
  TerminalInput input{display};

  void Open(const TerminalOptions& options) {
    const std::string term = display.Check(options);
    input.TakeSignals();
    display.Start(term);
    input.Start(options, term);
  }
  void Cleanup() noexcept {
    display.Cleanup();
    input.Close();
  }
};

TerminalHost::TerminalHost(const TerminalOptions& options) : state_(std::make_unique<State>()) {
  if (openHost != nullptr) throw std::logic_error("only one terminal host can be open");
  try {
    state_->Open(options);
  } catch (...) {
    state_->Cleanup();
    throw;
  }
  openHost = this;
}

TerminalHost::~TerminalHost() { Close(); }

bool TerminalHost::IsOpen() const { return state_->display.IsOpen(); }

KeyEvent TerminalHost::WaitKey(const TextScreen& screen) { return *NextKey(screen, std::nullopt); }

std::optional<KeyEvent> TerminalHost::WaitKeyUntil(const TextScreen& screen, Clock::time_point deadline) {
  return NextKey(screen, deadline);
}

std::optional<KeyEvent> TerminalHost::NextKey(const TextScreen& screen, std::optional<Clock::time_point> until) {
  TerminalDisplay& display = state_->display;
  TerminalInput& input = state_->input;
  if (!display.IsOpen()) throw std::logic_error("the terminal host is closed");
  // Keys already typed are taken before the screen is drawn: a frame that
  // newer keys would replace at once is never sent.
  for (;;) {
    input.HandleSignals();
    if (input.TakeBreak()) return BreakKey();
    if (!input.HasKeys()) input.TakeTyped();
    while (const std::optional<KeyEvent> key = input.PopKey()) {
      if (*key == SuspendKey()) {
        input.Suspend();  // the next drawing is in full
      } else if (key->Break || !display.TooSmall()) {
        return *key;
      } else if (*key == EscKey()) {
        throw ProgramHalt{LeftWhileTooSmall, {}};
      }  // while the screen cannot be seen, other keys are dropped
    }
    display.Present(screen);
    if (until && Clock::now() >= *until) return std::nullopt;
    input.Pump(until);
  }
}

bool TerminalHost::TakeBreak() {
  if (state_->display.IsOpen()) state_->input.HandleSignals();
  return state_->input.TakeBreak();
}

void TerminalHost::Tone(unsigned hz) { state_->display.Tone(hz); }

void TerminalHost::Delay(const TextScreen& screen, std::chrono::milliseconds ms) {
  TerminalDisplay& display = state_->display;
  TerminalInput& input = state_->input;
  if (!display.IsOpen()) throw std::logic_error("the terminal host is closed");
  const Clock::time_point until = Clock::now() + ms;
  for (;;) {
    input.HandleSignals();
    display.Present(screen);
    input.TakeControlKeys();
    if (Clock::now() >= until) return;
    input.Pump(until);
  }
}

void TerminalHost::Close(const TextScreen* finalScreen) noexcept {
  TerminalDisplay& display = state_->display;
  if (display.IsOpen()) {
    // The last screen is seen at once, before the wait for a stray tail.
    if (finalScreen != nullptr && !display.TooSmall()) display.Present(*finalScreen);
    state_->input.DiscardTail();  // while the terminal is still raw
  }
  display.Close(finalScreen);
  state_->input.Close();
  if (openHost == this) openHost = nullptr;
}

void RestoreTerminal() noexcept {
  if (openHost != nullptr) openHost->Close();
}

}  // namespace tolvik
