#include "editor/prompt_text.h"

#include <cstdint>

#include "screen/console.h"

namespace tolvik {

namespace {

// The full stop marks the end of the answer; the backspace leaves the cursor on it.
void ShowWorkingText(Console& con, const PString<255>& text) {
  con.Write(text.View());
  con.Write(".\b");
}

bool Typable(std::uint8_t ch) { return ch >= 32 && ch <= 254; }

}  // namespace

std::optional<PString<255>> PromptText(Console& con, const PString<255>& start) {
  PString<255> text = start;
  const int startCol = con.WhereCol();
  const int startRow = con.WhereRow();

  // The starting text goes through the BIOS, the echo straight into screen memory.
  con.DirectVideo = false;
  ShowWorkingText(con, text);
  con.DirectVideo = true;

  std::uint8_t ch = 0;
  do {
    // An extended key comes as 0 and then its scan code, each read on its own,
    // so a scan code of 32 or above is taken like a typed character.
    ch = con.ReadKey();
    if (ch == chr::Esc) {
      con.DirectVideo = false;
      return std::nullopt;
    }
    if (ch == chr::Backspace) {
      if (!text.Empty()) {
        text.Pop();
        // Only the start line is cleared: a wrapped tail on the next line stays.
        con.GoToXY(startCol, startRow);
        con.ClearToEol();
      }
    } else if (Typable(ch)) {
      text.Push(static_cast<char>(ch));
    }
    con.GoToXY(startCol, startRow);
    ShowWorkingText(con, text);
  } while (ch != chr::Enter);

  con.WriteLn();
  con.DirectVideo = false;
  return text;
}

}  // namespace tolvik
