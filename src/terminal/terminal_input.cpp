#include "terminal/terminal_input.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "base/program_halt.h"
#include "pc/pc_keyboard.h"
#include "terminal/esc_delay.h"
#include "terminal/terminal_keys.h"

namespace tolvik {

void TerminalInput::Start(const TerminalOptions& options, const std::string& term) {
  inFd_ = options.InFd;
  KeyDecoderConfig config;
  config.EscTimeout = options.EscTimeout.value_or(EscTimeoutFrom(std::getenv("ESCDELAY"), DefaultEscTimeout));
  config.Utf8 = display_.Utf8();
  config.Layout = LayoutOfTerminal(term);
  config.Declared = DeclaredKeys([this](const char* name) { return display_.Capability(name); }, config.Layout);
  decoder_.emplace(std::move(config));
}

namespace {

// No tail is longer than the longest report.
constexpr std::size_t LongestTail = 64;

// How long a read that took all there was stands for a look before a frame:
// far longer than a key takes to answer, far shorter than keys come apart.
constexpr std::chrono::microseconds FreshRead{500};

// Bytes read from the terminal go back into its input, in order, for
// whatever reads it next: a terminal cannot be read without taking what is
// read. Where the system refuses (a kernel without TIOCSTI), they are lost.
void GiveBack(int fd, std::string_view bytes) {
  for (const char byte : bytes)
    if (ioctl(fd, TIOCSTI, &byte) != 0) return;
}

}  // namespace

void TerminalInput::DiscardTail() noexcept {
  if (!decoder_) return;
  try {
    decoder_->DropHeld();
    for (std::size_t dropped = 0; dropped < LongestTail;) {
      const Clock::time_point now = Clock::now();
      const std::optional<Clock::time_point> until = decoder_->AwaitingTail(now);
      if (!until) return;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - now).count();
      pollfd fd = {inFd_, POLLIN, 0};
      const int ready = poll(&fd, 1, static_cast<int>(left));
      if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
      if (ready < 0 || (fd.revents & POLLIN) == 0) return;  // the terminal has gone
      char buffer[LongestTail];
      const ssize_t n = read(inFd_, buffer, sizeof buffer);
      if (n <= 0) return;
      const std::string_view bytes(buffer, static_cast<std::size_t>(n));
      const std::size_t tail = decoder_->TakeTail(bytes, Clock::now());
      dropped += tail;
      if (tail < bytes.size()) {
        GiveBack(inFd_, bytes.substr(tail));
        return;
      }
    }
  } catch (...) {  // no memory for the bytes: they stay unread
  }
}

void TerminalInput::HandleSignals() {
  const SignalReport report = signals_->Take();
  if (report.Terminate != 0) throw ProgramHalt{128 + report.Terminate, {}};
  if (report.Interrupt) breakPending_ = true;
  if (report.Suspend) Suspend();
  if (report.Resumed) {
    display_.Resume();
  } else if (report.Resized) {
    display_.Resize();
  }
}

void TerminalInput::Suspend() {
  display_.Leave();
  signals_->StopProcess();
  // Continued: the next drawing takes the terminal back.
  display_.Resume();
}

void TerminalInput::Pump(std::optional<Clock::time_point> until) {
  std::optional<Clock::time_point> wake = decoder_->Deadline();
  if (until && (!wake || *until < *wake)) wake = until;
  int timeoutMs = -1;
  if (wake) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wake - Clock::now()).count();
    timeoutMs = left < 0 ? 0 : static_cast<int>(left);
  }
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {signals_->WakeFd(), POLLIN, 0}};
  const int ready = poll(fds, 2, timeoutMs);
  const Clock::time_point now = Clock::now();
  if (!HasKeys()) {
    keys_.clear();
    next_ = 0;
  }
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    char buffer[4096];
    const ssize_t n = read(inFd_, buffer, sizeof buffer);
    if (n > 0) {
      tookAll_.reset();
      if (static_cast<std::size_t>(n) < sizeof buffer) tookAll_ = now;
      decoder_->Feed(std::string_view(buffer, static_cast<std::size_t>(n)), now, keys_);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      throw ProgramHalt{128 + SIGHUP, {}};  // the terminal has gone, as after a hang-up
    }
  }
  decoder_->Poll(now, keys_);
}

void TerminalInput::TakeTyped() {
  const Clock::time_point now = Clock::now();
  if (tookAll_ && now - *tookAll_ < FreshRead && !decoder_->Pending()) return;
  Pump(now);
}

void TerminalInput::TakeControlKeys() {
  for (auto it = keys_.begin() + static_cast<std::ptrdiff_t>(next_); it != keys_.end();) {
    if (it->Break) {
      breakPending_ = true;
      it = keys_.erase(it);
    } else if (*it == SuspendKey()) {
      it = keys_.erase(it);
      Suspend();
    } else {
      ++it;
    }
  }
}

std::optional<KeyEvent> TerminalInput::PopKey() {
  if (!HasKeys()) return std::nullopt;
  return keys_[next_++];
}

bool TerminalInput::TakeBreak() {
  const bool pending = breakPending_;
  breakPending_ = false;
  return pending;
}

}  // namespace tolvik
