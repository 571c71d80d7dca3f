#include "mnu/dump_limits.h"

#include <algorithm>
#include <vector>

namespace tolvik::mnu {

namespace {

// The nesting of a text, strings and comments skipped: each [ or { goes one
// level down from where the key before it stood, and each dot of a key one
// more, up to the next comma, line end or bracket. Values hold at most one dot outside strings (a float, a time), so
// the count is never short of the levels a parser builds.
class NestingScan {
 public:
  explicit NestingScan(std::string_view text) : text_(text) {}

  enum class Found { Nothing, TooDeep, NonAscii };

  // The first thing the library is not to see, and its line.
  Found FirstProblem(unsigned& line) {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        dots_ = 0;
        ++pos_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (c == '"' || c == '\'') {
        SkipString(c);
      } else if (c == '[' || c == '{') {
        levels_.push_back(Depth() + 1);
        dots_ = 0;
        ++pos_;
      } else if (c == ']' || c == '}') {
        if (!levels_.empty()) levels_.pop_back();
        dots_ = 0;
        ++pos_;
      } else if (c == ',') {
        dots_ = 0;
        ++pos_;
      } else if (static_cast<unsigned char>(c) >= 0x80) {
        // TOML has such characters only in strings and comments, and the
        // library's own test of them elsewhere is faulty.
        line = line_;
        return Found::NonAscii;
      } else {
        if (c == '.') ++dots_;
        ++pos_;
      }
      if (Depth() > MaxDumpNesting) {
        line = line_;
        return Found::TooDeep;
      }
    }
    return Found::Nothing;
  }

 private:
  std::size_t Depth() const { return (levels_.empty() ? 0 : levels_.back()) + dots_; }

  void SkipString(char quote) {
    const bool multiLine = text_.substr(pos_, 3) == std::string(3, quote);
    pos_ += multiLine ? 3 : 1;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\\' && quote == '"') {
        pos_ += 2;
        continue;
      }
      if (c == '\n') {
        if (!multiLine) return;  // an unclosed string; the parser says so
        ++line_;
      }
      if (c == quote && (!multiLine || text_.substr(pos_, 3) == std::string(3, quote))) {
        pos_ += multiLine ? 3 : 1;
        // A closing run of up to five quotes holds one or two of them.
        while (multiLine && pos_ < text_.size() && text_[pos_] == quote) ++pos_;
        return;
      }
      ++pos_;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  unsigned line_ = 1;
  std::size_t dots_ = 0;
  std::vector<std::size_t> levels_;  // the depth inside each open [ or {
};

unsigned LineAt(std::string_view text, std::size_t offset) {
  return 1 + static_cast<unsigned>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

std::string DumpLimitProblem(std::string_view text, const std::string& label) {
  if (text.size() > MaxDumpBytes)
    return label + ":" + std::to_string(LineAt(text, MaxDumpBytes)) + ": the dump is longer than the " +
           std::to_string(MaxDumpBytes >> 20) + " MiB that mnu load reads";
  unsigned line = 0;
  switch (NestingScan(text).FirstProblem(line)) {
    case NestingScan::Found::TooDeep:
      return label + ":" + std::to_string(line) + ": nested more than " + std::to_string(MaxDumpNesting) +
             " levels deep (tables, arrays, dotted keys); a dump needs 4";
    case NestingScan::Found::NonAscii:
      return label + ":" + std::to_string(line) +
             ": a character beyond ASCII outside quotes and comments, where TOML has none";
    case NestingScan::Found::Nothing:
      break;
  }
  return {};
}

}  // namespace tolvik::mnu
