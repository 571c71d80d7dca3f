#include "screen/terminal/key_decoder.h"

#include <array>
#include <cstdint>

#include "base/cp437.h"
#include "screen/terminal/pc_keyboard.h"

namespace tolvik {

namespace {

// Keys of the "ESC [ n ~" reports (rxvt ends them in ^, $ or @ for its
// modifiers). Numbers 23 and 24 depend on the layout and are not listed.
struct TildeKey {
  int Number;
  PcKey Key;
  Modifiers Mods;
};
constexpr Modifiers Plain{};
constexpr Modifiers WithShift{true, false, false};
constexpr std::array<TildeKey, 26> TildeKeys = {{
    {1, PcKey::Home, Plain},  // VT220 Find, the Home key of tmux, screen and the Linux console
    {2, PcKey::Ins, Plain},
    {3, PcKey::Del, Plain},
    {4, PcKey::End, Plain},   // VT220 Select
    {5, PcKey::PgUp, Plain},
    {6, PcKey::PgDn, Plain},
    {7, PcKey::Home, Plain},  // rxvt
    {8, PcKey::End, Plain},   // rxvt
    {11, PcKey::F1, Plain},   // rxvt and old xterm
    {12, PcKey::F2, Plain},
    {13, PcKey::F3, Plain},
    {14, PcKey::F4, Plain},
    {15, PcKey::F5, Plain},
    {17, PcKey::F6, Plain},
    {18, PcKey::F7, Plain},
    {19, PcKey::F8, Plain},
    {20, PcKey::F9, Plain},
    {21, PcKey::F10, Plain},
    {25, PcKey::F3, WithShift},  // VT220 F13-F20: Shift+F3-F10 where Shift+F1 is F11
    {26, PcKey::F4, WithShift},
    {28, PcKey::F5, WithShift},
    {29, PcKey::F6, WithShift},
    {31, PcKey::F7, WithShift},
    {32, PcKey::F8, WithShift},
    {33, PcKey::F9, WithShift},
    {34, PcKey::F10, WithShift},
}};

// Application keypad reports "ESC O x": the character and the keypad key's scan code.
struct KeypadKey {
  char Final;
  char Ch;
  std::uint8_t Scan;
};
constexpr std::array<KeypadKey, 17> KeypadKeys = {{
    {'j', '*', 0x37}, {'k', '+', 0x4E}, {'l', ',', 0x33}, {'m', '-', 0x4A}, {'n', '.', 0x53},
    {'o', '/', 0x35}, {'p', '0', 0x52}, {'q', '1', 0x4F}, {'r', '2', 0x50}, {'s', '3', 0x51},
    {'t', '4', 0x4B}, {'u', '5', 0x4C}, {'v', '6', 0x4D}, {'w', '7', 0x47}, {'x', '8', 0x48},
    {'y', '9', 0x49}, {'X', '=', 0x0D},
}};

std::optional<PcKey> CursorKeyOf(char final) {
  switch (final) {
    case 'A': return PcKey::Up;
    case 'B': return PcKey::Down;
    case 'C': return PcKey::Right;
    case 'D': return PcKey::Left;
    case 'H': return PcKey::Home;
    case 'F': return PcKey::End;
    case 'P': return PcKey::F1;
    case 'Q': return PcKey::F2;
    case 'R': return PcKey::F3;
    case 'S': return PcKey::F4;
    default: return std::nullopt;
  }
}

// rxvt's lower-case finals: Shift (after ESC [) or Ctrl (after ESC O) with an arrow.
std::optional<PcKey> RxvtArrowOf(char final) {
  switch (final) {
    case 'a': return PcKey::Up;
    case 'b': return PcKey::Down;
    case 'c': return PcKey::Right;
    case 'd': return PcKey::Left;
    default: return std::nullopt;
  }
}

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

  static Match Incomplete() { return Match{}; }
  static Match Nothing(std::size_t length) { return Match{true, length, std::nullopt, std::nullopt}; }
  static Match Of(std::size_t length, std::optional<KeyEvent> key) { return Match{true, length, key, std::nullopt}; }
  static Match Press(std::size_t length, NamedPress press) {
    return Match{true, length, PcKeyEvent(press.Key, press.Mods), press};
  }
};

KeyDecoder::KeyDecoder(KeyDecoderConfig config) : config_(std::move(config)) {}

std::vector<KeyEvent> KeyDecoder::Feed(std::string_view bytes, Clock::time_point now) {
  std::vector<KeyEvent> out;
  Drain(now, out);  // what was held back before these bytes came may be over
  if (takenAlone_ && pending_.empty() && now > takenAlone_->Until) takenAlone_.reset();
  pending_.append(bytes);
  lastInput_ = now;
  Drain(now, out);
  return out;
}

std::vector<KeyEvent> KeyDecoder::Poll(Clock::time_point now) {
  std::vector<KeyEvent> out;
  Drain(now, out);
  return out;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return lastInput_ + (ShortWait() ? config_.EscTimeout : config_.RestTimeout);
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::AwaitingTail(Clock::time_point now) const {
  if (!pending_.empty()) return Deadline();
  if (takenAlone_ && now < takenAlone_->Until) return takenAlone_->Until;
  return std::nullopt;
}

bool KeyDecoder::ShortWait() const { return pending_[0] == chr::Esc && pending_.size() <= 2; }

void KeyDecoder::TakeAlone(std::size_t length) {
  takenAlone_ = TakenAlone{pending_.substr(0, length), lastInput_ + config_.EscTimeout + config_.TailTimeout};
  pending_.erase(0, length);
}

KeyDecoder::Tail KeyDecoder::DropTail(Clock::time_point now) {
  const std::string& alone = takenAlone_->Bytes;
  if (alone.size() == 1 && pending_[0] != '[' && pending_[0] != 'O') {
    takenAlone_.reset();
    return Tail::None;
  }
  const Match match = MatchEsc(alone + pending_);
  if (!match.Complete) {
    if (now < *Deadline()) return Tail::Waiting;
    pending_.clear();  // a tail cut off for good
    takenAlone_.reset();
    return Tail::Dropped;
  }
  const std::size_t length = match.Length;
  const std::size_t before = alone.size();
  takenAlone_.reset();
  if (length <= before) return Tail::None;
  pending_.erase(0, length - before);
  return Tail::Dropped;
}

void KeyDecoder::Drain(Clock::time_point now, std::vector<KeyEvent>& out) {
  while (!pending_.empty()) {
    if (takenAlone_ && DropTail(now) == Tail::Waiting) return;
    if (pending_.empty()) return;
    const Match match = MatchAt(pending_);
    if (match.Complete) {
      if (match.Key) out.push_back(*match.Key);
      pending_.erase(0, match.Length);
      continue;
    }
    if (now < *Deadline()) return;
    // The wait is over: decide with what there is.
    if (!ShortWait()) {
      pending_.clear();  // a report cut off for good, or half a character
      return;
    }
    if (pending_.size() == 2 && (pending_[1] == '[' || pending_[1] == 'O')) {
      out.push_back(*AltAsciiKeyEvent(static_cast<std::uint8_t>(pending_[1])));
      TakeAlone(2);
    } else {
      out.push_back(EscKey());
      TakeAlone(1);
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
  const DeclaredKey* best = nullptr;
  for (const DeclaredKey& key : config_.Declared) {
    if (bytes.starts_with(key.Sequence)) {
      if (best == nullptr || key.Sequence.size() > best->Sequence.size()) best = &key;
    } else if (std::string_view(key.Sequence).starts_with(bytes)) {
      return Match::Incomplete();
    }
  }
  if (best != nullptr) return Match::Press(best->Sequence.size(), best->Press);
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
