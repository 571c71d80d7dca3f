/*
 * Gives a program a text console on the emulated PC: coloured output, cursor moves, key and line
 * input, and tones. Output from the Write family ends in Put, which draws directly or calls the
 * video BIOS depending on DirectVideo; both ways use the current attribute attr_. Write and
 * ReadKey first check for a break, which prints ^C and halts. Keys without a character take two
 * ReadKey calls, joined by scanPending_ and pendingScan_.
 */
#include "screen/console.h"

#include <chrono>

#include "base/program_halt.h"
#include "pc/teletype.h"

namespace tolvik {

Console::Console(Pc& pc) : pc_(pc) { InitConsole(); }

void Console::Put(std::uint8_t ch) {
  if (DirectVideo) {
    TeletypeOut(pc_.Screen(), pc_.TheHost(), ch, attr_);
    return;
  }
  Registers regs;
  regs.SetAH(bios::video::Teletype);
  regs.SetAL(ch);
  regs.SetBL(attr_);
  pc_.Bios().Intr(bios::VideoService, regs);
}

void Console::Break() {
  // Written before the halt, so the user sees why the program stopped.
  Put('^');
  Put('C');
  Put(chr::Return);
  Put(chr::LineFeed);
  Halt(BreakExitCode);
}

void Console::InitConsole() {
  attr_ = MakeAttr(7, 0);
  scanPending_ = false;
  pendingScan_ = 0;
  DirectVideo = true;
  TextScreen& screen = Screen();
  screen.Fill(attr_);
  screen.CursorCol = 1;
  screen.CursorRow = 1;
}

void Console::CheckBreak() {
  // The BIOS flag is not taken when the host already reported a break.
  if (pc_.TheHost().TakeBreak() || pc_.Bios().TakeBreakFlag()) Break();
}

void Console::ClearScreen() {
  TextScreen& screen = Screen();
  screen.Fill(attr_);
  screen.CursorCol = 1;
  screen.CursorRow = 1;
}

void Console::ClearToEol() { Screen().FillRow(Screen().CursorRow, Screen().CursorCol, attr_); }

void Console::GoToXY(int col, int row) {
  // A position off the screen is ignored, and the cursor stays where it was.
  if (!TextScreen::OnScreen(col, row)) return;
  Screen().CursorCol = col;
  Screen().CursorRow = row;
  Screen().Touch();
}

int Console::WhereCol() { return Screen().CursorCol; }
int Console::WhereRow() { return Screen().CursorRow; }

// The low four bits are the foreground: 0x17 with colour 14 becomes 0x1E. The mask 0x70 also
// clears the top bit.
void Console::SetTextColor(std::uint8_t fg) { attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (fg & 0x0F)); }

void Console::SetTextBackground(std::uint8_t bg) {
  // Bits 4 to 6 are the background: 0x1E with colour 4 becomes 0x4E. Only three bits of bg count,
  // so 12 acts as 4.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x0F) | ((bg & 0x07) << 4));
}

void Console::SetColors(std::uint8_t fg, std::uint8_t bg) {
  SetTextColor(fg);
  SetTextBackground(bg);
}

void Console::Write(std::string_view s) {
  // Checked once for each call, so a break does not cut a string in the middle.
  CheckBreak();
  for (char c : s) Put(static_cast<std::uint8_t>(c));
}

void Console::WriteChar(char c) { Write(std::string_view(&c, 1)); }

// Stores the character in the cell under the cursor without moving it, so even a control code is
// stored and not acted on.
void Console::WriteCharInPlace(char c) {
  const auto code = static_cast<std::uint8_t>(c);
  if (DirectVideo) {
    TextScreen& screen = pc_.Screen();
    screen.At(screen.CursorCol, screen.CursorRow) = Cell{code, attr_};
    screen.Touch();
    return;
  }
  Registers regs;
  regs.SetAH(bios::video::WriteCharAttr);
  regs.SetAL(code);
  regs.SetBL(attr_);
  regs.CX = 1;
  pc_.Bios().Intr(bios::VideoService, regs);
}

void Console::WriteAt(std::uint8_t col, std::uint8_t row, std::string_view s) {
  // If the position is off the screen, the text still goes out, at the old cursor.
  GoToXY(col, row);
  Write(s.substr(0, 255));  // a string parameter holds at most 255 characters
}

void Console::WriteNumber(long n) { Write(std::to_string(n)); }

void Console::WriteLn() { Write("\r\n"); }

void Console::WriteLn(std::string_view s) {
  Write(s);
  WriteLn();
}

std::uint8_t Console::ReadKey() {
  CheckBreak();
  // The second half of an extended key: its scan code is handed over without waiting for a new
  // key.
  if (scanPending_) {
    scanPending_ = false;
    return pendingScan_;
  }
  const KeyEvent key = pc_.TheHost().WaitKey(pc_.Screen());
  if (key.Break) Break();
  if (key.Ch == chr::Extended) {
    scanPending_ = true;
    pendingScan_ = key.Scan;
  }
  return key.Ch;
}

// Edits a line on screen until Enter, which is not part of the result. Esc rubs out the whole
// line, and characters beyond maxLen are dropped without an echo.
std::string Console::ReadLine(std::size_t maxLen) {
  std::string line;
  auto rubOut = [this, &line] {
    line.pop_back();
    // Steps back, overwrites the character with a blank and steps back again.
    Write("\b \b");
  };
  for (;;) {
    const std::uint8_t ch = ReadKey();
    if (ch == chr::Extended) {
      // Without this call the scan code would come back as the next key and could be taken for a
      // letter.
      ReadKey();  // the scan code of a key without a character: no text
    } else if (ch == chr::Enter) {
      WriteLn();
      return line;
    } else if (ch == chr::Backspace) {
      if (!line.empty()) rubOut();
    } else if (ch == chr::Esc) {
      while (!line.empty()) rubOut();
    } else if (ch >= 32 && line.size() < maxLen) {
      line.push_back(static_cast<char>(ch));
      WriteChar(static_cast<char>(ch));
    }
  }
}

void Console::ToneOn(unsigned hz) { pc_.TheHost().Tone(hz); }
void Console::ToneOff() { pc_.TheHost().Tone(0); }

void Console::DelayMs(unsigned ms) { pc_.TheHost().Delay(pc_.Screen(), std::chrono::milliseconds(ms)); }

void Console::Beep() {
  ToneOn(440);
  DelayMs(200);
  ToneOff();
}

}  // namespace tolvik
