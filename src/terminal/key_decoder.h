#pragma once
// Turns the bytes a terminal sends for its keys into PC keyboard events.
// Pure: bytes and the time they were read go in, key events come out.
//
// ESC starts most reports (ESC [ A is Up) and is also a key of its own. A
// report arrives in one read, so what is read together is decoded together
// and never split: ESC followed at once by a letter is Alt+letter. An ESC
// with nothing after it becomes the ESC key once `EscTimeout` has passed
// without more bytes; the host calls Poll at Deadline() for that. A report
// cut off after ESC and two or more bytes waits the sequence wait (the
// longer of `RestTimeout` and `EscTimeout`, so that a large ESCDELAY covers
// the whole report) for each next byte, then is dropped; a lone ESC [ or
// ESC O at the EscTimeout is Alt+[ or Alt+O. A report still open after 48
// bytes is none: it is dropped as it stands, so that the bytes held stay few.
//
// The tail: over a slow link the rest of a report may come after its ESC
// (or ESC [, ESC O, or a report cut off) was already decided. What follows
// is dropped for as long as it continues a report, `[` or `O` after a lone
// ESC, then parameter and intermediate bytes, then a final byte, and each
// byte comes within the sequence wait of the one before (of the decision,
// for the first); the first byte that cannot continue ends the dropping and
// is read as usual. So ESC then a letter stays two keys, and the rest of a
// report never becomes keys typed into a field. At the program's end the
// host hands what it reads to TakeTail, and leaves the rest for the next
// program.
//
// Understood, besides the terminal's declared strings: the xterm family
// (ESC [ 1;2P, ESC [15;5~, ESC O2P, CSI u and modifyOtherKeys, application and
// normal cursor keys), the Linux console (ESC [[A for F1) and rxvt (ESC [11^).
// Bytes 128 and up are UTF-8 (or Latin-1 when `Utf8` is off) characters,
// turned into their code page 437 byte; a character without one, or whose
// byte is a control code (the glyphs of 1-31), is dropped.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/key_event.h"
#include "terminal/terminal_keys.h"

namespace tolvik {

struct KeyDecoderConfig {
  std::chrono::milliseconds EscTimeout{5};
  std::chrono::milliseconds RestTimeout{100};  // the sequence wait, at least
  bool Utf8 = true;
  FunctionKeyLayout Layout = FunctionKeyLayout::Xterm;
  std::vector<DeclaredKey> Declared;  // tried before the built-in reports
};

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  explicit KeyDecoder(KeyDecoderConfig config = {});

  // Bytes read at `now`; returns the keys they complete, in order. Ctrl+C
  // (byte 3) comes out as an event with Break set.
  std::vector<KeyEvent> Feed(std::string_view bytes, Clock::time_point now);
  // The same, added to the end of `out`, whose room is kept from key to key.
  void Feed(std::string_view bytes, Clock::time_point now, std::vector<KeyEvent>& out);

  // The keys whose wait has ended by `now`: a lone ESC after the ESC timeout.
  std::vector<KeyEvent> Poll(Clock::time_point now);
  void Poll(Clock::time_point now, std::vector<KeyEvent>& out) { Drain(now, out); }

  // When Poll has something to decide, while bytes are held back.
  std::optional<Clock::time_point> Deadline() const;

  bool Pending() const { return !pending_.empty(); }
  // How many bytes are held back: never more than the longest report.
  std::size_t HeldBytes() const { return pending_.size(); }

  // The wait for each next byte of a report that has begun.
  std::chrono::milliseconds SequenceWait() const;

  // Until when a byte of a report's tail, or of the held bytes, may still
  // come; empty when none is awaited.
  std::optional<Clock::time_point> AwaitingTail(Clock::time_point now) const;
  // At the program's end: the held bytes are dropped, a report begun among
  // them (or a lone ESC) making what may follow a tail.
  void DropHeld();
  // Of `bytes`, read at `now` after the end: how many at the front are the
  // awaited tail, and so dropped. Less than all: the tail has ended.
  std::size_t TakeTail(std::string_view bytes, Clock::time_point now);

  struct Match;  // what the bytes at the front make up

 private:
  Match MatchAt(std::string_view bytes) const;
  Match MatchEsc(std::string_view bytes) const;
  Match MatchCsi(std::string_view bytes) const;
  Match MatchSs3(std::string_view bytes) const;
  Match MatchCharacter(std::string_view bytes) const;
  Match MatchDeclared(std::string_view bytes) const;
  bool ShortWait() const;  // the held bytes are ESC alone or ESC and one more
  void Drain(Clock::time_point now, std::vector<KeyEvent>& out);
  // The held bytes from `from` on are a report begun at the decision `at`:
  // they go, and its rest is awaited as a tail.
  void DropAsTail(std::size_t from, Clock::time_point at);

  // Where a report's tail has got to.
  enum class TailAt { Introducer, Start, Body, LinuxKey };
  struct Tail {
    TailAt At;
    Clock::time_point Last;  // the byte before, or the decision
  };
  enum class Step { Continues, Ends, Stops };
  static Step StepTail(TailAt& at, unsigned char byte);

  KeyDecoderConfig config_;
  std::vector<std::uint32_t> declaredOrder_;  // places in config_.Declared, by their strings
  std::size_t longestDeclared_ = 0;
  std::string pending_;
  Clock::time_point lastInput_{};
  std::optional<Tail> tail_;
};

}  // namespace tolvik
