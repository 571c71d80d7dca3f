#include "driver/toml_guard.h"

#include <string>
#include <vector>

namespace tolvik {

namespace {

// Reads a text as the TOML library tokenizes it, without building
// anything: strings and comments are skipped; each [ or { goes one level
// down from where the key before it stood, and each dot one more, up to the
// next comma, line end or bracket (a value holds at most one dot outside
// strings, a float or a time, so the count is never short of the levels the
// library builds). A character beyond ASCII is allowed only in a string or
// a comment: the library's test of such characters for white space is
// faulty (it reaches code it marks unreachable), and it makes that test
// wherever it looks for the end of an unquoted value, which runs on through
// quotes, and after a backslash in a string.
class TomlScan {
 public:
  TomlScan(std::string_view text, std::size_t maxNesting) : text_(text), maxNesting_(maxNesting) {}

  TomlHazard FirstHazard() {
    const TomlHazard::Kind kind = Scan();
    return {kind, kind == TomlHazard::Kind::None ? 0 : line_};
  }

 private:
  enum class Context { Key, Value };

  struct Level {
    std::size_t depth;  // inside this [ or {
    Context outside;    // where it was opened
    bool inlineTable;
  };

  TomlHazard::Kind Scan() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (NonAscii(c)) return TomlHazard::Kind::NonAscii;
      if (c == '\n') {
        ++line_;
        dots_ = 0;
        if (levels_.empty()) context_ = Context::Key;
        ++pos_;
      } else if (IsBlank(c)) {
        ++pos_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (c == '"' || c == '\'') {
        if (!SkipString(c)) return TomlHazard::Kind::NonAscii;
      } else if (c == '[' || c == '{') {
        levels_.push_back({Depth() + 1, context_, c == '{'});
        if (c == '{') context_ = Context::Key;
        dots_ = 0;
        ++pos_;
      } else if (c == ']' || c == '}') {
        if (!levels_.empty()) {
          context_ = levels_.back().outside;
          levels_.pop_back();
        }
        dots_ = 0;
        ++pos_;
      } else if (c == ',') {
        if (!levels_.empty() && levels_.back().inlineTable) context_ = Context::Key;
        dots_ = 0;
        ++pos_;
      } else if (c == '=') {
        context_ = Context::Value;
        ++pos_;
      } else if (context_ == Context::Value) {
        if (!SkipBareValue()) return TomlHazard::Kind::NonAscii;
      } else {
        if (c == '.') ++dots_;
        ++pos_;
      }
      if (Depth() > maxNesting_) return TomlHazard::Kind::TooDeep;
    }
    return TomlHazard::Kind::None;
  }

  static bool NonAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

  std::size_t Depth() const { return (levels_.empty() ? 0 : levels_.back().depth) + dots_; }

  // A number, a date, a boolean: up to what ends a value, quotes included.
  bool SkipBareValue() {
    const std::size_t start = pos_;
    if (!SkipToValueEnd()) return false;
    if (!BeforeTimeOfDay(start)) return true;
    // The library reads a date, a blank and a digit as the start of a date
    // and time: it takes the next character whatever it is (a line end too)
    // and reads on to what ends a value.
    pos_ += 2;
    if (pos_ < text_.size()) {
      if (NonAscii(text_[pos_])) return false;
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
    return SkipToValueEnd();
  }

  bool SkipToValueEnd() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (IsBlank(c) || c == '\n' || c == ',' || c == ']' || c == '}' || c == '#') break;
      if (NonAscii(c)) return false;
      if (c == '.') ++dots_;
      ++pos_;
    }
    return true;
  }

  // At a blank and a digit after a value of ten characters, not counting
  // underscores, with a '-' fifth and eighth, as a date has them.
  bool BeforeTimeOfDay(std::size_t start) const {
    if (pos_ + 1 >= text_.size() || text_[pos_] != ' ' || text_[pos_ + 1] < '0' || text_[pos_ + 1] > '9') return false;
    std::string date;
    for (std::size_t i = start; i < pos_; ++i)
      if (text_[i] != '_') date += text_[i];
    return date.size() == 10 && date[4] == '-' && date[7] == '-';
  }

  // False where the library would test a character beyond ASCII for white
  // space: after a backslash in a basic string, and after a line-ending one.
  bool SkipString(char quote) {
    const std::string closing(3, quote);
    // Three quotes open a multi-line string for the library, as a key too.
    const bool multiLine = text_.substr(pos_, 3) == closing;
    pos_ += multiLine ? 3 : 1;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\\' && quote == '"') {
        // No escape begins with such a character; the library tests it for white space.
        if (pos_ + 1 < text_.size() && NonAscii(text_[pos_ + 1])) return false;
        if (multiLine && !SkipLineEnd()) return false;
        pos_ += 2;
        continue;
      }
      if (c == '\n') {
        if (!multiLine) return true;  // an unclosed string; the library says so
        ++line_;
      }
      if (c == quote && (!multiLine || text_.substr(pos_, 3) == closing)) {
        pos_ += multiLine ? 3 : 1;
        // A closing run of up to five quotes holds one or two of them.
        while (multiLine && pos_ < text_.size() && text_[pos_] == quote) ++pos_;
        return true;
      }
      ++pos_;
    }
    return true;
  }

  // At a backslash: the blanks after it, and when the line ends there the
  // white space up to the next character too, which must be ASCII; left
  // two before it.
  bool SkipLineEnd() {
    std::size_t at = pos_ + 1;
    while (at < text_.size() && IsBlank(text_[at])) ++at;
    // The library reads the blanks after any backslash as white space to skip.
    if (at < text_.size() && NonAscii(text_[at])) return false;
    if (at >= text_.size() || text_[at] != '\n') return true;  // an escape
    while (at < text_.size() && (IsBlank(text_[at]) || text_[at] == '\n')) {
      if (text_[at] == '\n') ++line_;
      ++at;
    }
    if (at < text_.size() && NonAscii(text_[at])) return false;
    pos_ = at - 2;
    return true;
  }

  std::string_view text_;
  std::size_t maxNesting_;
  std::size_t pos_ = 0;
  unsigned line_ = 1;
  std::size_t dots_ = 0;
  Context context_ = Context::Key;
  std::vector<Level> levels_;
};

}  // namespace

TomlHazard FirstTomlHazard(std::string_view text, std::size_t maxNesting) {
  return TomlScan(text, maxNesting).FirstHazard();
}

}  // namespace tolvik
