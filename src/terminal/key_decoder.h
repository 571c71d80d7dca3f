#pragma once
// Turns the bytes a terminal sends for its keys into PC keyboard events.
// Pure: bytes and the time they were read go in, key events come out.
//
// ESC starts most reports (ESC [ A is Up) and is also a key of its own. A
// report arrives in one read, so what is read together is decoded together
// and never split: ESC followed at once by a letter is Alt+letter. An ESC
// with nothing after it becomes the ESC key once `EscTimeout` has passed
// without more bytes; the host calls Poll at Deadline() for that. A report
// cut off after ESC and two or more bytes waits `RestTimeout` for its end,
// then is dropped; a lone ESC [ or ESC O at the EscTimeout is Alt+[ or Alt+O.
// A report still open after 48 bytes is none: it is dropped with the rest of
// it, up to its final byte, so that the bytes held stay few.
//
// Over a slow link the rest of a report may come after its ESC (or ESC [,
// ESC O) was already taken alone. Bytes that arrive within `TailTimeout` of
// the end of that wait and complete a report with it are that report's
// tail, and are dropped as a whole: after a lone ESC only bytes that start
// with [ or O can be one, so ESC then a letter stays two keys.
// AwaitingTail tells that such a tail may still come, for the host to read
// it before it gives the terminal back.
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
  std::chrono::milliseconds RestTimeout{100};
  std::chrono::milliseconds TailTimeout{50};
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

  // The keys whose wait has ended by `now`: a lone ESC after the ESC timeout.
  std::vector<KeyEvent> Poll(Clock::time_point now);

  // When Poll has something to decide, while bytes are held back.
  std::optional<Clock::time_point> Deadline() const;

  bool Pending() const { return !pending_.empty(); }
  // How many bytes are held back: never more than the longest report.
  std::size_t HeldBytes() const { return pending_.size(); }

  // Until when a tail of a report taken apart may still come: while bytes
  // are held back, or within TailTimeout of a lone ESC; empty otherwise.
  std::optional<Clock::time_point> AwaitingTail(Clock::time_point now) const;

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
  void TakeAlone(std::size_t length);  // the front bytes went out as a key of their own
  enum class Tail { None, Dropped, Waiting };
  Tail DropTail(Clock::time_point now);

  // The bytes taken alone at the end of a wait, whose tail may follow.
  struct TakenAlone {
    std::string Bytes;
    Clock::time_point Until;
  };
  void SkipReportTail();

  KeyDecoderConfig config_;
  std::vector<std::uint32_t> declaredOrder_;  // places in config_.Declared, by their strings
  std::size_t longestDeclared_ = 0;
  std::string pending_;
  bool skippingTail_ = false;  // the bytes after an overlong report are its tail
  Clock::time_point lastInput_{};
  std::optional<TakenAlone> takenAlone_;
};

}  // namespace tolvik
