#include "screen/console.h"

#include <chrono>

#include "pc/pc.h"
#include "base/program_halt.h"
#include "pc/teletype.h"

namespace tolvik {

bool DirectVideo = true;

namespace {

struct ConsoleState {
  std::uint8_t attr = MakeAttr(7, 0);
  bool scanPending = false;
  std::uint8_t pendingScan = 0;
};
ConsoleState state;

TextScreen& Screen() { return ThePc().Screen(); }

void Put(std::uint8_t ch) {
  Pc& pc = ThePc();
  if (DirectVideo) {
    TeletypeOut(pc.Screen(), pc.TheHost(), ch, state.attr);
    return;
  }
  Registers regs;
  regs.SetAH(bios::video::Teletype);
  regs.SetAL(ch);
  regs.SetBL(state.attr);
  pc.Bios().Intr(bios::VideoService, regs);
}

void Break() {
  // Written before the halt, so the user sees why the program stopped.
  Put('^');
  Put('C');
  Put(chr::Return);
  Put(chr::LineFeed);
  Halt(BreakExitCode);
}

}  // namespace

void InitConsole() {
  state = ConsoleState{};
  DirectVideo = true;
  TextScreen& screen = Screen();
  screen.Fill(state.attr);
  screen.CursorCol = 1;
  screen.CursorRow = 1;
}

void CheckBreak() {
  Pc& pc = ThePc();
  if (pc.TheHost().TakeBreak() || pc.Bios().TakeBreakFlag()) Break();
}

void ClearScreen() {
  TextScreen& screen = Screen();
  screen.Fill(state.attr);
  screen.CursorCol = 1;
  screen.CursorRow = 1;
}

void ClearToEol() { Screen().FillRow(Screen().CursorRow, Screen().CursorCol, state.attr); }

void GoToXY(int col, int row) {
  if (!TextScreen::OnScreen(col, row)) return;
  Screen().CursorCol = col;
  Screen().CursorRow = row;
  Screen().Touch();
}

int WhereCol() { return Screen().CursorCol; }
int WhereRow() { return Screen().CursorRow; }

void SetTextColor(std::uint8_t fg) {
  state.attr = static_cast<std::uint8_t>((state.attr & 0x70) | (fg & 0x0F));
}

void SetTextBackground(std::uint8_t bg) {
  state.attr = static_cast<std::uint8_t>((state.attr & 0x0F) | ((bg & 0x07) << 4));
}

std::uint8_t TextAttr() { return state.attr; }

void Write(std::string_view s) {
  CheckBreak();
  for (char c : s) Put(static_cast<std::uint8_t>(c));
}

void WriteChar(char c) { Write(std::string_view(&c, 1)); }

void WriteCharInPlace(char c) {
  Pc& pc = ThePc();
  const auto code = static_cast<std::uint8_t>(c);
  if (DirectVideo) {
    TextScreen& screen = pc.Screen();
    screen.At(screen.CursorCol, screen.CursorRow) = Cell{code, state.attr};
    screen.Touch();
    return;
  }
  Registers regs;
  regs.SetAH(bios::video::WriteCharAttr);
  regs.SetAL(code);
  regs.SetBL(state.attr);
  regs.CX = 1;
  pc.Bios().Intr(bios::VideoService, regs);
}

void WriteNumber(long n) { Write(std::to_string(n)); }

void WriteLn() { Write("\r\n"); }

void WriteLn(std::string_view s) {
  Write(s);
  WriteLn();
}

std::uint8_t ReadKey() {
  CheckBreak();
  if (state.scanPending) {
    state.scanPending = false;
    return state.pendingScan;
  }
  Pc& pc = ThePc();
  const KeyEvent key = pc.TheHost().WaitKey(pc.Screen());
  if (key.Break) Break();
  if (key.Ch == chr::Extended) {
    state.scanPending = true;
    state.pendingScan = key.Scan;
  }
  return key.Ch;
}

std::string ReadLine(std::size_t maxLen) {
  std::string line;
  auto rubOut = [&line] {
    line.pop_back();
    Write("\b \b");
  };
  for (;;) {
    const std::uint8_t ch = ReadKey();
    if (ch == chr::Extended) {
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

void ToneOn(unsigned hz) { ThePc().TheHost().Tone(hz); }
void ToneOff() { ThePc().TheHost().Tone(0); }

void DelayMs(unsigned ms) {
  Pc& pc = ThePc();
  pc.TheHost().Delay(pc.Screen(), std::chrono::milliseconds(ms));
}

}  // namespace tolvik
