#include "editor/line_number.h"

#include <string>

#include "base/pstring.h"
#include "screen/console.h"
#include "screen/field_editor.h"

namespace tolvik {

namespace {

constexpr std::uint8_t FieldWidth = 2;  // line numbers run to 24

// Far beyond any line number; longer digit strings stop growing here, so
// that no input can overflow and every such value is simply out of range.
constexpr long Saturation = 1'000'000;

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::optional<long> ParseLineNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return std::nullopt;  // no digits at all
  long value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return std::nullopt;  // nothing but digits may follow
    value = value * base + digit;
    if (value > Saturation) value = Saturation;
  }
  return negative ? -value : value;
}

std::optional<std::uint8_t> AskLineNumber(Console& con, std::string_view question, std::uint8_t upper) {
  for (;;) {
    con.WriteLn(question);
    con.Write("Specify a number between 1 and ");
    con.WriteNumber(upper);
    con.Write(":");
    PString<255> text;
    std::uint8_t exitKey = 0;
    EditField(con, static_cast<std::uint8_t>(con.WhereCol()), static_cast<std::uint8_t>(con.WhereRow()), text,
              FieldWidth, exitKey);
    if (exitKey == fieldexit::Esc) return std::nullopt;
    // Every other ending key confirms the text.
    const std::optional<long> number = ParseLineNumber(text.View());
    if (number && *number >= 1 && *number <= upper) return static_cast<std::uint8_t>(*number);
    con.Beep();
    con.WriteLn();
  }
}

}  // namespace tolvik
