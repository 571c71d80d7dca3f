#pragma once
// The cursor rules that both output paths share: a character goes into the
// cell under the cursor, which moves on; past column 80 it wraps, and a new
// line below row 25 scrolls the screen up.

#include <cstdint>

#include "pc/host.h"
#include "pc/text_screen.h"

namespace tolvik {

// Writes one character at the cursor in the given attribute; 7 sounds the
// bell, 8 moves one column left (not past column 1, erasing nothing), 13 goes
// to column 1 and 10 one row down. The attribute also fills a scrolled row.
void TeletypeOut(TextScreen& screen, Host& host, std::uint8_t ch, std::uint8_t attr);

// The beep of the PC speaker that BEL and the warning beep sound.
void SpeakerBeep(TextScreen& screen, Host& host);

}  // namespace tolvik
