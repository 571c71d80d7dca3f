/*
 * Checks terminfo strings as text, without expanding them. StripPadding copies a string while
 * leaving out the delays that DelayLength recognises; ExpandsWithNumbers then walks the result one
 * % sequence at a time and refuses at the first it does not accept. The order matters, because the
 * second step does not look for padding and would take it as plain text.
 */
#include "terminal/capability_check.h"

#include <algorithm>

namespace tolvik {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a delay "$<...>" at `at`, or 0 where none begins.
std::size_t DelayLength(std::string_view value, std::size_t at) {
  if (value.substr(at, 2) != "$<") return 0;
  std::size_t i = at + 2;
  bool digits = false;
  bool point = false;
  for (; i < value.size() && value[i] != '>'; ++i) {
    const char c = value[i];
    if (IsDigit(c)) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else if (c != '*' && c != '/') {
      return 0;
    }
  }
  // Needs both the closing '>' and at least one digit, so "$<5/>" gives 5 while "$<*>" and an
  // unclosed "$<5" give 0 and stay as text.
  return i < value.size() && digits ? i + 1 - at : 0;
}

}  // namespace

std::string StripPadding(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size();) {
    if (const std::size_t delay = DelayLength(value, i); delay > 0) {
      i += delay;
    } else {
      out.push_back(value[i++]);
    }
  }
  return out;
}

bool ExpandsWithNumbers(std::string_view value, int count) {
  constexpr std::string_view Operators = "%cdoxXi+-*/m&|^=<>AO!~?te;";
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') continue;
    if (++i >= value.size()) return false;
    const char op = value[i];
    if (op == 'p') {
      // The parameter digit must lie within `count`: with a count of 2, "%p2" passes and "%p3" is
      // refused.
      if (++i >= value.size() || value[i] < '1' || value[i] > '9' || value[i] - '0' > count) return false;
    } else if (op == 'P' || op == 'g') {
      if (++i >= value.size() || !((value[i] >= 'a' && value[i] <= 'z') || (value[i] >= 'A' && value[i] <= 'Z')))
        return false;
    } else if (op == '\'') {
      if (i + 2 >= value.size() || value[i + 2] != '\'') return false;
      i += 2;
    } else if (op == '{') {
      const std::size_t end = value.find('}', i);
      // At most six characters fit between the braces, sign included, so "%{-12345}" passes and
      // "%{1234567}" does not.
      if (end == std::string_view::npos || end == i + 1 || end - i > 7) return false;
      for (std::size_t k = i + 1; k < end; ++k)
        if (!IsDigit(value[k]) && !(k == i + 1 && value[k] == '-')) return false;
      i = end;
    } else if (Operators.find(op) != std::string_view::npos) {
      // an operator or a plain conversion; right after the % sign, + and - are operators
    } else if (op == ':' || op == '#' || op == ' ' || op == '.' || IsDigit(op)) {
      // printf's form: [:flags] width[.precision] conversion
      std::size_t k = i;
      if (value[k] == ':') ++k;
      while (k < value.size() && (value[k] == '-' || value[k] == '+' || value[k] == '#' || value[k] == ' ')) ++k;
      const std::size_t widthStart = k;
      while (k < value.size() && IsDigit(value[k])) ++k;
      std::size_t digits = k - widthStart;
      if (k < value.size() && value[k] == '.') {
        const std::size_t precisionStart = ++k;
        while (k < value.size() && IsDigit(value[k])) ++k;
        digits = std::max(digits, k - precisionStart);
      }
      // Width and precision are each held to three digits, so "%3d" and "%.3d" pass but "%1000d"
      // is refused.
      if (k >= value.size() || digits > 3) return false;
      const char conversion = value[k];
      if (conversion != 'd' && conversion != 'o' && conversion != 'x' && conversion != 'X') return false;
      i = k;
    } else {
      return false;  // %s, %l and anything the language does not have
    }
  }
  return true;
}

}  // namespace tolvik
