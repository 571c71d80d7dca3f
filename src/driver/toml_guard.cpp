#include "driver/toml_guard.h"

namespace tolvik {

namespace {

bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool IsBlankOrEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::optional<unsigned> Run() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '#') {
        inBare_ = false;
        SkipTo('\n');
        continue;
      }
      if (c == '\n' || c == ' ' || c == '\t' || c == '\r') inBare_ = false;
      if (c == ',' || c == ']' || c == '}') inBare_ = false;
      // A bare value (a number, a date, true) runs to a blank, a comma or a
      // bracket, whatever it holds: the parser reads it through.
      if (!inBare_ && !keyPart_ && std::string_view("\"'[]{},= \t\r\n").find(c) == std::string_view::npos)
        inBare_ = true;
      if (inBare_) {
        if (c == '"' || c == '\'') poisoned_ = true;
        if (IsHigh(c)) return line_;
        last_ = c;
        Step();
        continue;
      }
      if (c == '\n') {
        lineStart_ = true;
        keyPart_ = true;
        Step();
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\r') {
        Step();
        continue;
      }
      // A quote opens a string only where a key or a value may begin; inside
      // a bare word (no TOML) the parser reads on past it.
      const bool quote = c == '"' || c == '\'';
      const bool opens =
          quote && !poisoned_ &&
          (lineStart_ || std::string_view("=[,{").find(last_) != std::string_view::npos || (last_ == '.' && keyPart_));
      // After a quote that opens nothing the text is no TOML, and no later
      // quote is taken for a string either.
      if (quote && !opens) poisoned_ = true;
      if (c == '=') keyPart_ = false;
      if (c == '{' || c == ',') keyPart_ = true;
      lineStart_ = false;
      last_ = c;
      // Three quotes open a multi-line string even where a key stands: the
      // parser reads it through before it refuses such a key.
      if (opens && StartsWith("\"\"\"")) {
        at_ += 3;
        if (MultiLineBasic()) return line_;
      } else if (opens && StartsWith("'''")) {
        at_ += 3;
        SkipPast("'''");
      } else if (opens && c == '"') {
        ++at_;
        if (Basic()) return line_;
      } else if (opens) {
        ++at_;
        SkipPastInLine('\'');
      } else if (IsHigh(c)) {
        return line_;
      } else {
        Step();
      }
    }
    return std::nullopt;
  }

 private:
  bool StartsWith(std::string_view s) const { return text_.substr(at_, s.size()) == s; }
  void Step() {
    if (text_[at_] == '\n') ++line_;
    ++at_;
  }
  void SkipTo(char end) {
    while (at_ < text_.size() && text_[at_] != end) Step();
  }
  void SkipPast(std::string_view end) {
    while (at_ < text_.size() && !StartsWith(end)) Step();
    at_ += end.size();
  }
  void SkipPastInLine(char end) {
    while (at_ < text_.size() && text_[at_] != end && text_[at_] != '\n') Step();
    if (at_ < text_.size() && text_[at_] == end) ++at_;
  }
  // "...": to the unescaped quote or the line's end; true at a character
  // other than ASCII right after a backslash, which the parser looks at as
  // it looks for blanks.
  bool Basic() {
    while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\n') {
      if (text_[at_] == '\\' && at_ + 1 < text_.size() && IsHigh(text_[at_ + 1])) return true;
      at_ += text_[at_] == '\\' ? 2 : 1;
    }
    if (at_ < text_.size() && text_[at_] == '"') ++at_;
    return false;
  }
  // """...""": true at a stray character after a line-ending backslash.
  bool MultiLineBasic() {
    while (at_ < text_.size() && !StartsWith("\"\"\"")) {
      if (text_[at_] != '\\') {
        Step();
        continue;
      }
      ++at_;
      if (at_ < text_.size() && IsHigh(text_[at_])) return true;
      std::size_t after = at_;
      while (after < text_.size() && (text_[after] == ' ' || text_[after] == '\t')) ++after;
      if (after < text_.size() && (text_[after] == '\n' || text_[after] == '\r')) {
        // The parser drops the blanks and line ends that follow, then looks
        // at the next character as it looks for blanks.
        while (at_ < text_.size() && IsBlankOrEnd(text_[at_])) Step();
        if (at_ < text_.size() && IsHigh(text_[at_])) return true;
      } else if (at_ < text_.size()) {
        Step();  // the escaped character
      }
    }
    at_ += 3;
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  unsigned line_ = 1;
  bool lineStart_ = true;  // nothing but blanks yet on this line
  char last_ = '\n';       // the last character outside strings and comments
  bool keyPart_ = true;    // before the line's '=': a dot may lead to a quoted key
  bool poisoned_ = false;  // a quote opened nothing: no TOML from there on
  bool inBare_ = false;    // inside a bare value
};

}  // namespace

std::optional<unsigned> LineOfStrayCharacter(std::string_view text) { return Scanner(text).Run(); }

}  // namespace tolvik
