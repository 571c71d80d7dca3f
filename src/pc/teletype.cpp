/*
 * Applies one character to the screen: control codes move the cursor or beep, others fill a cell
 * and advance it.
 */
#include "pc/teletype.h"

#include "pc/key_codes.h"

namespace tolvik {

namespace {

// Keeps the column; on the last row the text moves up instead of the cursor.
void LineFeed(TextScreen& screen, std::uint8_t attr) {
  if (screen.CursorRow < ScreenRows) {
    ++screen.CursorRow;
  } else {
    screen.ScrollUp(attr);
  }
}

}  // namespace

void SpeakerBeep(TextScreen& screen, Host& host) {
  // The tone sounds until Tone(0), so the delay sets its length.
  host.Tone(440);
  host.Delay(screen, std::chrono::milliseconds(200));
  host.Tone(0);
}

void TeletypeOut(TextScreen& screen, Host& host, std::uint8_t ch, std::uint8_t attr) {
  switch (ch) {
    case chr::Bell:
      SpeakerBeep(screen, host);
      return;
    case chr::Backspace:
      if (screen.CursorCol > 1) --screen.CursorCol;
      break;
    case chr::LineFeed:
      LineFeed(screen, attr);
      break;
    case chr::Return:
      screen.CursorCol = 1;
      break;
    default:
      screen.At(screen.CursorCol, screen.CursorRow) = Cell{ch, attr};
      // Wraps at once: a character at column 80 leaves the cursor in column 1 of the next row.
      if (++screen.CursorCol > ScreenCols) {
        screen.CursorCol = 1;
        LineFeed(screen, attr);
      }
      break;
  }
  screen.Touch();
}

}  // namespace tolvik
