#include "screen/field_editor.h"

#include <algorithm>

#include "screen/console.h"
#include "screen/cursor_shapes.h"
#include "screen/key_reads.h"

namespace tolvik {

namespace {

bool IsEditKey(std::uint8_t code) { return std::find(EditKeys.begin(), EditKeys.end(), code) != EditKeys.end(); }

bool EndsEdit(std::uint8_t code) {
  return code == fieldexit::Enter || code == fieldexit::Esc || (code >= fieldexit::F1 && code <= fieldexit::F10) ||
         code == fieldexit::Up || code == fieldexit::Down;
}

std::string WithBlank(const PString<255>& text) { return text.Str() + ' '; }

}  // namespace

const std::array<std::uint8_t, 19> EditKeys{
    chr::Backspace,  // remove the character before the cursor
    chr::Enter,      // end
    chr::Esc,        // end
    59,
    60,
    61,
    62,
    63,
    64,
    65,
    66,
    67,
    68,           // F1-F10 (scan::F1 to scan::F10): end
    scan::Up,     // end
    scan::Left,   // cursor left
    scan::Right,  // cursor right
    scan::Down,   // end
    scan::Ins,    // insert or overwrite
    scan::Del,    // remove the character under the cursor
};

void EditField(Console& con, std::uint8_t col, std::uint8_t row, PString<255>& text, std::uint8_t maxlen,
               std::uint8_t& exitKey) {
  // The starting text goes through the BIOS; everything after it straight into screen memory.
  con.DirectVideo = false;
  con.WriteAt(col, row, text.View());
  con.DirectVideo = true;

  std::size_t pos = 1;  // the character under the cursor, or Len + 1 behind the text
  bool insert = false;
  con.GoToXY(col, row);
  SetNormalCursor(con);

  std::uint8_t code = 0;
  for (bool done = false; !done;) {
    std::uint8_t ch = 0;
    ReadBiosKey(con, ch, code);
    const std::size_t len = text.Size();
    if (ch == 0) {
      if (!IsEditKey(code)) {
        // Tab, Home, End and the like are ignored rather than stored as a 0.
      } else if (EndsEdit(code)) {
        done = true;
      } else if (code == scan::Left) {
        if (pos > 1) --pos;
      } else if (code == scan::Right) {
        if (pos < std::min<std::size_t>(len + 1, maxlen)) ++pos;
      } else if (code == scan::Ins) {
        insert = !insert;
        insert ? SetInsertCursor(con) : SetNormalCursor(con);
      } else if (code == chr::Backspace) {
        if (pos > 1 && len > 0) {
          std::copy(text.Chars + pos - 1, text.Chars + len, text.Chars + pos - 2);
          text.Len = static_cast<std::uint8_t>(len - 1);
          --pos;
          con.WriteAt(col, row, WithBlank(text));  // the blank clears where the last character stood
        }
      } else if (code == scan::Del) {
        if (len > 0 && pos <= len) {
          std::copy(text.Chars + pos, text.Chars + len, text.Chars + pos - 1);
          text.Len = static_cast<std::uint8_t>(len - 1);
          con.WriteAt(col, row, WithBlank(text));
        }
      }
    } else if (insert) {
      if (len < maxlen) {  // a full text ignores the key, without a beep
        std::copy_backward(text.Chars + pos - 1, text.Chars + len, text.Chars + len + 1);
        text.At(pos) = static_cast<char>(ch);
        text.Len = static_cast<std::uint8_t>(len + 1);
        ++pos;
        con.WriteAt(col, row, text.View());
      }
    } else {
      std::size_t place = pos;
      if (pos <= len) {
        text.At(pos) = static_cast<char>(ch);
      } else if (len < maxlen) {
        text.Len = static_cast<std::uint8_t>(len + 1);
        text.At(pos) = static_cast<char>(ch);
      } else if (len > 0) {
        // Behind a full text (filled in insert mode): the last character is replaced and shown over.
        place = len;
        text.At(place) = static_cast<char>(ch);
      } else {
        place = 0;  // no room at all: a field of length 0
      }
      if (place != 0) {
        if (pos < maxlen) ++pos;
        con.WriteAt(static_cast<std::uint8_t>(col + place - 1), row, std::string(1, static_cast<char>(ch)));
      }
    }
    con.GoToXY(static_cast<int>(col + pos - 1), row);
  }

  SetNormalCursor(con);
  con.WriteAt(col, row, text.View());
  exitKey = code;
}

}  // namespace tolvik
