/*
 * Expands a terminfo string in one pass from left to right. Run copies plain text to the output
 * and hands the character after each % to Step, which works on a stack of ints: parameters,
 * constants and variables are pushed, operators replace their operands by a result, and %c or the
 * printf-like forms pop a value and write it. Conditions build no tree; a branch not taken is
 * skipped by moving the read position. Malformed input raises no error: an empty stack yields 0
 * and a cut-off sequence ends quietly.
 */
#include "terminal/terminfo_params.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tolvik {

namespace {

// Arithmetic wraps around at 32 bits, as in C on the machines terminfo was
// made for, instead of overflowing.
template <typename Integer>
int Wrapped(Integer value) {
  // The detour through an unsigned type keeps the low 32 bits: 2147483647 + 1 comes in as
  // 2147483648 and leaves as -2147483648.
  return static_cast<int>(static_cast<std::uint32_t>(value));
}

// One object serves one expansion: at_ stands on the next unread character, and the text viewed by
// text_ must outlive the object.
class Expansion {
 public:
  // Parameters past the ninth are ignored, and those not given keep the 0 of params_.
  Expansion(std::string_view text, std::span<const int> params) : text_(text) {
    for (std::size_t i = 0; i < params.size() && i < params_.size(); ++i) params_[i] = params[i];
  }

  std::string Run() {
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c != '%') {
        out_ += c;
      } else if (at_ < text_.size()) {  // a lone % at the end is dropped
        Step(text_[at_++]);
      }
    }
    return std::move(out_);
  }

 private:
  int Pop() {
    if (stack_.empty()) return 0;
    const int value = stack_.back();
    stack_.pop_back();
    return value;
  }
  void Push(int value) { stack_.push_back(value); }

  void Step(char op) {
    switch (op) {
      case '%':
        out_ += '%';
        return;
      case 'c': {
        const int ch = Pop();
        out_ += ch == 0 ? '\x80' : static_cast<char>(ch);  // a NUL would end the string
        return;
      }
      // %p1 reads params_[0]. Without a digit from 1 to 9 nothing is pushed, and the character
      // stays to be read as text.
      case 'p':
        if (at_ < text_.size() && text_[at_] >= '1' && text_[at_] <= '9') Push(params_[text_[at_++] - '1']);
        return;
      case 'P':
      case 'g':
        Variable(op == 'P');
        return;
      case '\'':
        if (at_ + 1 < text_.size()) {
          Push(static_cast<unsigned char>(text_[at_]));
          at_ += 2;  // the character and its closing quote
        }
        return;
      case '{':
        Constant();
        return;
      case 'l':
        Pop();
        Push(0);
        return;  // no string parameters
      // Changes the parameters, not the stack: a value pushed by an earlier %p keeps its old
      // number. Row 0 and column 4 become 1 and 5 for terminals that count from 1.
      case 'i':
        params_[0] = Wrapped(std::int64_t{params_[0]} + 1);
        params_[1] = Wrapped(std::int64_t{params_[1]} + 1);
        return;
      case '?':
        return;
      // A true condition just runs on into its branch. A false one lands after %e, where another
      // condition and %t may follow, which makes else-if chains work.
      case 't':
        if (Pop() == 0) SkipPast(true);
        return;
      // Reached in normal reading only at the end of a branch that was taken, since a false %t
      // jumps beyond its %e.
      case 'e':
        SkipPast(false);
        return;
      case ';':
        return;
      case '!':
        Push(Pop() == 0);
        return;
      case '~':
        Push(~Pop());
        return;
      default:
        break;
    }
    // Operators come first, so %+ and %- are arithmetic; as printf flags they need the colon, as
    // in %:-5d.
    if (Binary(op)) return;
    // The character just read may be a flag, a digit or the conversion itself, so it is put back
    // for Format to read.
    --at_;
    Format();
  }

  bool Binary(char op) {
    static constexpr std::string_view Ops = "+-*/m&|^=<>AO";
    if (Ops.find(op) == std::string_view::npos) return false;
    // The right operand was pushed last and comes off first: %p1%p2%- gives p1 - p2. In 64 bits
    // even -2147483648 / -1 has a result, which Wrapped then cuts to 32.
    const std::int64_t b = Pop();
    const std::int64_t a = Pop();
    switch (op) {
      case '+':
        Push(Wrapped(a + b));
        break;
      case '-':
        Push(Wrapped(a - b));
        break;
      case '*':
        Push(Wrapped(a * b));
        break;
      case '/':
        Push(b != 0 ? Wrapped(a / b) : 0);
        break;
      case 'm':
        Push(b != 0 ? Wrapped(a % b) : 0);
        break;
      case '&':
        Push(Wrapped(a & b));
        break;
      case '|':
        Push(Wrapped(a | b));
        break;
      case '^':
        Push(Wrapped(a ^ b));
        break;
      case '=':
        Push(a == b);
        break;
      case '<':
        Push(a < b);
        break;
      case '>':
        Push(a > b);
        break;
      case 'A':
        Push(a != 0 && b != 0);
        break;
      case 'O':
        Push(a != 0 || b != 0);
        break;
    }
    return true;
  }

  // Both sets of variables start at 0 and last for this expansion only. A name that is no letter
  // is consumed without touching the stack.
  void Variable(bool set) {
    if (at_ >= text_.size()) return;
    const char name = text_[at_++];
    int* slot = nullptr;
    if (name >= 'a' && name <= 'z') slot = &dynamic_[name - 'a'];
    if (name >= 'A' && name <= 'Z') slot = &static_[name - 'A'];
    if (slot == nullptr) return;
    if (set) {
      *slot = Pop();
    } else {
      Push(*slot);
    }
  }

  void Constant() {
    // Unsigned, so that a constant with too many digits wraps instead of overflowing.
    std::uint32_t value = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
      value = value * 10 + static_cast<std::uint32_t>(text_[at_++] - '0');
    if (at_ < text_.size() && text_[at_] == '}') ++at_;
    Push(Wrapped(value));
  }

  // %[[:]flags][width[.precision]][doxXs], as printf takes it.
  void Format() {
    // The format is rebuilt from checked pieces, never copied whole, so snprintf sees at most one
    // conversion, and that one takes an int.
    std::string printfFormat = "%";
    if (at_ < text_.size() && text_[at_] == ':') ++at_;
    while (at_ < text_.size() && std::string_view("-+# ").find(text_[at_]) != std::string_view::npos)
      printfFormat += text_[at_++];
    // A width that begins with 0 pads with zeros, as printf reads it.
    if (at_ < text_.size() && text_[at_] == '0') printfFormat += '0';
    if (at_ < text_.size() && IsDigit(text_[at_])) printfFormat += std::to_string(FieldNumber());
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      printfFormat += '.' + std::to_string(FieldNumber());
    }
    if (at_ >= text_.size()) return;
    const char conversion = text_[at_++];
    if (std::string_view("doxX").find(conversion) == std::string_view::npos) {
      if (conversion == 's') Pop();  // no string parameters
      return;
    }
    printfFormat += conversion;
    char buffer[64];
    // Two characters mean a bare %d, with no flag, width or precision.
    if (conversion == 'd' && printfFormat.size() == 2) {
      // The plain %d of nearly every entry, without the C library's printf.
      out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, Pop()).ptr);
      return;
    }
    // The result is the length the full text would have, which can pass the buffer: %.63d of -1
    // makes 64 characters, of which 63 are kept.
    const int n = std::snprintf(buffer, sizeof buffer, printfFormat.c_str(), Pop());
    if (n > 0)
      out_.append(buffer,
                  static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n) : sizeof buffer - 1);
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // A width or a precision, no more than the 63 bytes a field keeps: one of
  // billions would have printf pad for seconds only to be cut.
  int FieldNumber() {
    // Capping at every digit also prevents overflow: 1000 goes 1, 10, 63, 63.
    int value = 0;
    for (; at_ < text_.size() && IsDigit(text_[at_]); ++at_)
      value = std::min(value * 10 + (text_[at_] - '0'), MaxField);
    return value;
  }
  static constexpr int MaxField = 63;

  // After a false %t: on to its %e (or %;); after a taken branch's %e: past its %;.
  void SkipPast(bool toElse) {
    // Counts the %? opened while skipping, so that the %e and %; of a nested condition are not
    // taken for the ones sought.
    int depth = 0;
    while (at_ + 1 < text_.size()) {
      if (text_[at_] != '%') {
        ++at_;
        continue;
      }
      const char op = text_[at_ + 1];
      at_ += 2;
      if (op == '?') {
        ++depth;
      } else if (op == ';') {
        if (depth == 0) return;
        --depth;
      } else if (op == 'e' && depth == 0 && toElse) {
        return;
      }
    }
    // The closing %; is missing, so the rest of the string is dropped.
    at_ = text_.size();
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::array<int, 9> params_{};
  std::array<int, 26> dynamic_{};
  std::array<int, 26> static_{};
  std::vector<int> stack_;
  std::string out_;
};

}  // namespace

// Delays such as $<5> pass through as plain text; TerminfoOutput strips them before and after this
// call.
std::string ExpandTerminfo(std::string_view capability, std::span<const int> params) {
  return Expansion(capability, params).Run();
}

}  // namespace tolvik
