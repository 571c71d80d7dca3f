#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/cp437.h"
#include "pc/pc_keyboard.h"
#include "terminal/report_keys.h"

namespace tolvik {

using namespace reportkeys;

namespace {

// No key report is this long (the longest, modifyOtherKeys', has under 20
// bytes): a report still open at this length is dropped as it stands, so
// that a stream of parameter bytes cannot make the decoder hold ever more.
constexpr std::size_t MaxReportLength = 48;

// Numeric parameters separated by ';'; a sub-parameter after ':' is ignored,
// an empty one is 0.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values{0};
  bool sub = false;
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (c >= '0' && c <= '9' && !sub) {
      values.back() = values.back() * 10 + (c - '0');
      if (values.back() > 100000) values.back() = 100000;  // nonsense, but bounded
    }
  }
  return values;
}

int ParamAt(const std::vector<int>& values, std::size_t i, int fallback) {
  return i < values.size() && values[i] != 0 ? values[i] : fallback;
}

// A character beyond ASCII, typed as such: its code page 437 byte. The
// glyphs of the control codes (an arrow is ESC, a note Enter) are no text,
// and typed they must not act as those keys.
std::optional<KeyEvent> TypedCharacter(char32_t ch) {
  const std::optional<std::uint8_t> byte = UnicodeToCp437(ch);
  if (!byte || *byte < 32) return std::nullopt;
  return NationalCharKey(*byte);
}

// A character with modifiers, as CSI u and xterm's modifyOtherKeys report it.
std::optional<KeyEvent> ModifiedCharacter(int code, Modifiers mods) {
  if (code == 9 && mods.Shift) return PcKeyEvent(PcKey::BackTab, {});
  if (code >= 128) return TypedCharacter(static_cast<char32_t>(code));
  if (code < 0) return std::nullopt;
  auto byte = static_cast<std::uint8_t>(code);
  if (mods.Shift && byte >= 'a' && byte <= 'z') byte = static_cast<std::uint8_t>(byte - 'a' + 'A');
  if (mods.Ctrl && ((byte >= '@' && byte <= '_') || (byte >= 'a' && byte <= 'z'))) byte &= 0x1F;
  if (mods.Alt) return AltAsciiKeyEvent(byte);
  return AsciiKeyEvent(byte);
}

}  // namespace

struct KeyDecoder::Match {
  bool Complete = false;
  std::size_t Length = 0;           // bytes taken, when complete
  std::optional<KeyEvent> Key;      // empty: a report that is no key, taken silently
  std::optional<NamedPress> Named;  // the key by name, so that an ESC before it can add Alt
  bool Overlong = false;            // a report dropped at MaxReportLength: its tail is dropped too

  static Match Incomplete() { return Match{}; }
  static Match TooLong() { return Match{true, MaxReportLength, std::nullopt, std::nullopt, true}; }
  static Match Nothing(std::size_t length) { return Match{true, length, std::nullopt, std::nullopt}; }
  static Match Of(std::size_t length, std::optional<KeyEvent> key) { return Match{true, length, key, std::nullopt}; }
  static Match Press(std::size_t length, NamedPress press) {
    return Match{true, length, PcKeyEvent(press.Key, press.Mods), press};
  }
};

KeyDecoder::KeyDecoder(KeyDecoderConfig config) : config_(std::move(config)) {
  // The declared strings' order, to look them up by halves at each key; of
  // equal strings the one declared first stays first. Their places are
  // sorted, not the keys themselves, which would be moved string by string.
  declaredOrder_.resize(config_.Declared.size());
  for (std::size_t i = 0; i < declaredOrder_.size(); ++i) declaredOrder_[i] = static_cast<std::uint32_t>(i);
  std::stable_sort(declaredOrder_.begin(), declaredOrder_.end(), [this](std::uint32_t a, std::uint32_t b) {
    return config_.Declared[a].Sequence < config_.Declared[b].Sequence;
  });
  for (const DeclaredKey& key : config_.Declared) longestDeclared_ = std::max(longestDeclared_, key.Sequence.size());
}

std::chrono::milliseconds KeyDecoder::SequenceWait() const { return std::max(config_.RestTimeout, config_.EscTimeout); }

std::vector<KeyEvent> KeyDecoder::Feed(std::string_view bytes, Clock::time_point now) {
  std::vector<KeyEvent> out;
  Feed(bytes, now, out);
  return out;
}

void KeyDecoder::Feed(std::string_view bytes, Clock::time_point now, std::vector<KeyEvent>& out) {
  Drain(now, out);  // what was held back before these bytes came may be over
  if (tail_) bytes.remove_prefix(TakeTail(bytes, now));
  pending_.append(bytes);
  lastInput_ = now;
  Drain(now, out);
}

std::vector<KeyEvent> KeyDecoder::Poll(Clock::time_point now) {
  std::vector<KeyEvent> out;
  Drain(now, out);
  return out;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return lastInput_ + (ShortWait() ? config_.EscTimeout : SequenceWait());
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::AwaitingTail(Clock::time_point now) const {
  if (!pending_.empty()) return Deadline();
  if (tail_ && now < tail_->Last + SequenceWait()) return tail_->Last + SequenceWait();
  return std::nullopt;
}

bool KeyDecoder::ShortWait() const { return pending_[0] == chr::Esc && pending_.size() <= 2; }

void KeyDecoder::DropHeld() {
  if (!pending_.empty()) DropAsTail(0, lastInput_);
}

KeyDecoder::Step KeyDecoder::StepTail(TailAt& at, unsigned char byte) {
  const bool final = byte >= 0x40 && byte <= 0x7E;
  switch (at) {
    case TailAt::Introducer:
      if (byte != '[' && byte != 'O') return Step::Stops;
      at = byte == '[' ? TailAt::Start : TailAt::Body;
      return Step::Continues;
    case TailAt::Start:
      if (byte == '[') {  // the Linux console's ESC [ [ A
        at = TailAt::LinuxKey;
        return Step::Continues;
      }
      [[fallthrough]];
    case TailAt::Body:
      at = TailAt::Body;
      if (byte >= 0x20 && byte <= 0x3F) return Step::Continues;  // parameter and intermediate bytes
      return final ? Step::Ends : Step::Stops;
    case TailAt::LinuxKey:
      break;
  }
  return final ? Step::Ends : Step::Stops;
}

void KeyDecoder::DropAsTail(std::size_t from, Clock::time_point at) {
  TailAt phase = TailAt::Introducer;
  bool open = pending_[from] == chr::Esc;
  for (std::size_t i = from + 1; open && i < pending_.size(); ++i)
    open = StepTail(phase, static_cast<unsigned char>(pending_[i])) == Step::Continues;
  pending_.erase(from);
  tail_.reset();
  if (open) tail_ = Tail{phase, at};
}

std::size_t KeyDecoder::TakeTail(std::string_view bytes, Clock::time_point now) {
  std::size_t n = 0;
  while (tail_ && n < bytes.size()) {
    if (now >= tail_->Last + SequenceWait()) {
      tail_.reset();
      break;
    }
    const Step step = StepTail(tail_->At, static_cast<unsigned char>(bytes[n]));
    if (step == Step::Stops) {
      tail_.reset();
      break;
    }
    ++n;
    tail_->Last = now;
    if (step == Step::Ends) tail_.reset();
  }
  return n;
}

void KeyDecoder::Drain(Clock::time_point now, std::vector<KeyEvent>& out) {
  while (!pending_.empty()) {
    if (tail_) {
      pending_.erase(0, TakeTail(pending_, lastInput_));
      if (pending_.empty()) return;
    }
    const Match match = MatchAt(pending_);
    if (match.Complete) {
      if (match.Key) out.push_back(*match.Key);
      pending_.erase(0, match.Length);
      if (match.Overlong) tail_ = Tail{TailAt::Body, lastInput_};
      continue;
    }
    const Clock::time_point deadline = *Deadline();
    if (now < deadline) return;
    // The wait is over: decide with what there is. A lone ESC is the key,
    // ESC [ and ESC O are Alt with the bracket or the letter, anything
    // longer a report cut off for good (or half a character); after each,
    // what continues the report is its tail.
    if (ShortWait() && pending_.size() == 2 && (pending_[1] == '[' || pending_[1] == 'O')) {
      out.push_back(*AltAsciiKeyEvent(static_cast<std::uint8_t>(pending_[1])));
      DropAsTail(0, deadline);
    } else if (ShortWait()) {
      out.push_back(EscKey());
      pending_.erase(0, 1);
      tail_ = Tail{TailAt::Introducer, deadline};
    } else {
      DropAsTail(0, deadline);
    }
  }
}

KeyDecoder::Match KeyDecoder::MatchAt(std::string_view bytes) const {
  if (bytes[0] == chr::Esc) return MatchEsc(bytes);
  return MatchCharacter(bytes);
}

KeyDecoder::Match KeyDecoder::MatchCharacter(std::string_view bytes) const {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  if (lead < 0x80) {
    const KeyEvent key = AsciiKeyEvent(lead);
    return Match::Of(1, key);
  }
  char32_t ch = lead;
  std::size_t length = 1;
  if (config_.Utf8) {
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      ch = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3;
      ch = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      ch = lead & 0x1F;
    } else {
      return Match::Nothing(1);  // a stray continuation byte or no UTF-8 at all
    }
    for (std::size_t i = 1; i < length; ++i) {
      if (i >= bytes.size()) return Match::Incomplete();
      const auto next = static_cast<std::uint8_t>(bytes[i]);
      if ((next & 0xC0) != 0x80) return Match::Nothing(i);
      ch = (ch << 6) | (next & 0x3F);
    }
  }
  if (auto key = TypedCharacter(ch)) return Match::Of(length, key);
  return Match::Nothing(length);
}

KeyDecoder::Match KeyDecoder::MatchDeclared(std::string_view bytes) const {
  const auto sequence = [this](std::uint32_t place) { return std::string_view(config_.Declared[place].Sequence); };
  const auto before = [&](std::uint32_t place, std::string_view text) { return sequence(place) < text; };
  // A declared string that goes on past the bytes: the rest is awaited. The
  // strings that begin with the bytes follow the bytes themselves.
  auto next = std::lower_bound(declaredOrder_.begin(), declaredOrder_.end(), bytes, before);
  while (next != declaredOrder_.end() && sequence(*next) == bytes) ++next;
  if (next != declaredOrder_.end() && sequence(*next).starts_with(bytes)) return Match::Incomplete();
  // Else the longest declared string that the bytes begin with.
  for (std::size_t length = std::min(bytes.size(), longestDeclared_) + 1; length-- > 0;) {
    const std::string_view head = bytes.substr(0, length);
    const auto found = std::lower_bound(declaredOrder_.begin(), declaredOrder_.end(), head, before);
    if (found != declaredOrder_.end() && sequence(*found) == head) {
      const DeclaredKey& key = config_.Declared[*found];
      return Match::Press(key.Sequence.size(), key.Press);
    }
  }
  return Match::Nothing(0);  // length 0: none of them
}

KeyDecoder::Match KeyDecoder::MatchEsc(std::string_view bytes) const {
  if (bytes.size() == 1) return Match::Incomplete();
  const Match declared = MatchDeclared(bytes);
  if (!declared.Complete || declared.Length > 0) return declared;

  const auto second = static_cast<std::uint8_t>(bytes[1]);
  if (second == '[') return MatchCsi(bytes);
  if (second == 'O') return MatchSs3(bytes);
  if (second == chr::Esc) {
    // ESC before a report is Alt with that key; ESC ESC alone is two ESC keys.
    // A third ESC makes the first a key of its own: Alt goes on one key
    // only, and a run of ESCs is not held (nor followed) ever deeper.
    if (bytes.size() >= 3 && bytes[2] == chr::Esc) return Match::Of(1, EscKey());
    const Match inner = MatchEsc(bytes.substr(1));
    if (!inner.Complete) return inner;
    if (inner.Named) {
      NamedPress press = *inner.Named;
      press.Mods.Alt = true;
      return Match::Press(inner.Length + 1, press);
    }
    return Match::Of(1, EscKey());
  }
  if (second >= 0x80) {
    // Alt with a character the PC has no Alt code for: the character alone.
    const Match inner = MatchCharacter(bytes.substr(1));
    if (!inner.Complete) return inner;
    return Match::Of(inner.Length + 1, inner.Key);
  }
  if (second == 3) return Match::Of(2, BreakKey());
  if (auto alt = AltAsciiKeyEvent(second)) return Match::Of(2, alt);
  return Match::Of(1, EscKey());
}

KeyDecoder::Match KeyDecoder::MatchCsi(std::string_view bytes) const {
  if (bytes.size() < 3) return Match::Incomplete();
  if (bytes[2] == '[') {
    // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
    if (bytes.size() < 4) return Match::Incomplete();
    if (bytes[3] >= 'A' && bytes[3] <= 'E') return Match::Press(4, NamedPress{FunctionKey(bytes[3] - 'A' + 1), {}});
    return Match::Nothing(4);
  }
  std::size_t i = 2;
  bool digitsOnly = true;
  while (i < bytes.size()) {
    if (i >= MaxReportLength) return Match::TooLong();
    const auto c = static_cast<std::uint8_t>(bytes[i]);
    if (c >= 0x30 && c <= 0x3F) {
      digitsOnly = digitsOnly && ((c >= '0' && c <= '9') || c == ';');
      ++i;
    } else if (c == '$' && digitsOnly && i > 2) {
      break;  // rxvt's Shift form ends in $
    } else if (c >= 0x20 && c <= 0x2F) {
      ++i;
      digitsOnly = false;
    } else if (c >= 0x40 && c <= 0x7E) {
      break;
    } else {
      return Match::Nothing(i);  // not a report after all; what follows is read anew
    }
  }
  if (i >= bytes.size()) return Match::Incomplete();
  const std::size_t length = i + 1;
  const char final = bytes[i];
  const std::string_view text = bytes.substr(2, i - 2);
  if (!text.empty() && (text[0] == '?' || text[0] == '<' || text[0] == '=' || text[0] == '>'))
    return Match::Nothing(length);  // mouse, focus and answers to queries: no keys
  const std::vector<int> params = Parameters(text);
  const Modifiers mods = ModifiersOfParameter(ParamAt(params, 1, 1));

  if (final == '~' || final == '^' || final == '$' || final == '@') {
    const int number = ParamAt(params, 0, 0);
    if (final == '~' && number == 27) return Match::Of(length, ModifiedCharacter(ParamAt(params, 2, 0), mods));
    Modifiers given = mods;
    if (final == '^') given = Modifiers{false, true, false};
    if (final == '$') given = Modifiers{true, false, false};
    if (final == '@') given = Modifiers{true, true, false};
    auto press = [&](PcKey key, Modifiers base) {
      Modifiers all = given;
      all.Shift = all.Shift || base.Shift;
      return Match::Press(length, NamedPress{key, all});
    };
    if (number == 23 || number == 24) {
      if (config_.Layout == FunctionKeyLayout::Vt220) return press(number == 23 ? PcKey::F1 : PcKey::F2, WithShift);
      return press(number == 23 ? PcKey::F11 : PcKey::F12, Plain);
    }
    for (const TildeKey& key : TildeKeys)
      if (key.Number == number) return press(key.Key, key.Mods);
    return Match::Nothing(length);
  }
  if (final == 'u') return Match::Of(length, ModifiedCharacter(ParamAt(params, 0, 0), mods));
  if (final == 'Z') return Match::Press(length, NamedPress{PcKey::BackTab, {}});
  if (auto key = CursorKeyOf(final)) return Match::Press(length, NamedPress{*key, mods});
  if (auto key = RxvtArrowOf(final)) return Match::Press(length, NamedPress{*key, Modifiers{true, false, false}});
  return Match::Nothing(length);
}

KeyDecoder::Match KeyDecoder::MatchSs3(std::string_view bytes) const {
  std::size_t i = 2;
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
  if (i >= MaxReportLength) return Match::TooLong();
  if (i >= bytes.size()) return Match::Incomplete();
  const char final = bytes[i];
  const std::size_t length = i + 1;
  if (final < 0x40 || final > 0x7E) {
    if (i == 2) return Match::Of(2, AltAsciiKeyEvent('O'));  // Alt+O, then something else
    return Match::Nothing(i);
  }
  // The modifier, where one is given, is the last number: ESC O 2 P, ESC O 1;2 P.
  const std::vector<int> params = Parameters(bytes.substr(2, i - 2));
  const Modifiers mods = ModifiersOfParameter(params.back());
  if (auto key = CursorKeyOf(final)) return Match::Press(length, NamedPress{*key, mods});
  if (auto key = RxvtArrowOf(final)) return Match::Press(length, NamedPress{*key, Modifiers{false, true, false}});
  if (final == 'M') return Match::Of(length, EnterKey());
  for (const KeypadKey& key : KeypadKeys)
    if (key.Final == final) return Match::Of(length, CharKey(key.Ch, key.Scan));
  return Match::Nothing(length);
}

}  // namespace tolvik
