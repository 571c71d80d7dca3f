#include "screen/screen_module.h"

#include <array>

#include "screen/console.h"
#include "pc/pc.h"

namespace tolvik {

std::uint8_t DisplayClass = 0;
CursorLines NormalCursor;
CursorLines InsertCursor;
Registers BiosRegs;

namespace {

constexpr std::uint16_t FirstColourPort = 0x3D0;  // colour adapters use 3D4h, monochrome ones 3B4h

enum : std::uint8_t { Mono = 0, Cga = 1, Ega = 2, Vga = 3 };

// The normal cursor's lines and the insert cursor's end line, by display class.
struct Shapes {
  CursorLines Normal;
  std::uint8_t InsertEnd;
};
constexpr std::array<Shapes, 4> ShapeTable{{
    {{11, 12}, 12},  // monochrome: 14-line cell
    {{6, 7}, 7},     // CGA class: 8-line cell
    {{11, 12}, 12},  // EGA: 14-line cell
    {{13, 14}, 14},  // VGA: 16-line cell
}};

void SetCursorType(CursorLines shape) {
  BiosRegs.SetAH(bios::video::SetCursorType);
  BiosRegs.SetCH(shape.Start);
  BiosRegs.SetCL(shape.End);
  ThePc().Bios().Intr(bios::VideoService, BiosRegs);
}

}  // namespace

std::uint8_t DetectDisplay() {
  VirtualBios& pcBios = ThePc().Bios();
  BiosRegs.SetAH(bios::video::DisplayCombination);
  BiosRegs.SetAL(bios::video::ReadCombination);
  pcBios.Intr(bios::VideoService, BiosRegs);
  if (BiosRegs.AL() == bios::video::DisplayCombination) return Vga;

  BiosRegs.SetAH(bios::video::AlternateSelect);
  BiosRegs.SetBL(bios::video::EgaInformation);
  pcBios.Intr(bios::VideoService, BiosRegs);
  // A changed BL means an EGA answered; bit 3 of its byte says it is not the active display.
  if (BiosRegs.BL() != bios::video::EgaInformation && (pcBios.PeekByte(VirtualBios::EgaInfoOffset) & 0x08) == 0)
    return Ega;

  const std::uint16_t port = pcBios.PeekWord(VirtualBios::CrtPortOffset);
  return port >= FirstColourPort ? Cga : Mono;
}

void InitCursorShapes() {
  DisplayClass = DetectDisplay();
  const Shapes& row = ShapeTable[DisplayClass & 0x03];
  NormalCursor = row.Normal;
  InsertCursor = CursorLines{0, row.InsertEnd};  // a block from the top of the cell
}

void SetNormalCursor() { SetCursorType(NormalCursor); }
void SetInsertCursor() { SetCursorType(InsertCursor); }

void SetColors(std::uint8_t fg, std::uint8_t bg) {
  SetTextColor(fg);
  SetTextBackground(bg);
}

void Beep() {
  ToneOn(440);
  DelayMs(200);
  ToneOff();
}

void WriteAt(std::uint8_t col, std::uint8_t row, std::string_view s) {
  GoToXY(col, row);
  Write(s.substr(0, 255));  // a string parameter holds at most 255 characters
}

void ReadBiosKey(std::uint8_t& ch, std::uint8_t& code) {
  BiosRegs.SetAH(bios::keyboard::ReadKeystroke);
  ThePc().Bios().Intr(bios::KeyboardService, BiosRegs);
  CheckBreak();  // Ctrl+Break ends the program here as at the console
  const std::uint8_t al = BiosRegs.AL();
  switch (al) {
    case chr::Extended:  // the scan code says which key
      ch = 0;
      code = BiosRegs.AH();
      break;
    case chr::Backspace:  // also Ctrl+H
    case chr::Tab:        // also Ctrl+I
    case chr::Enter:      // also Ctrl+M
    case chr::Esc:
      ch = 0;
      code = al;
      break;
    default:  // text, other control codes included
      ch = al;
      code = al;
      break;
  }
}

char ReadChoice(std::string_view allowed) {
  std::string choices(allowed.substr(0, 255));
  UpperCaseString(choices);
  for (;;) {
    // A key without a character reads as 0, then its scan code, each tested like a typed character.
    const char key = UpperAscii(static_cast<char>(ReadKey()));
    if (choices.find(key) != std::string::npos) return key;
    Beep();
  }
}

void UpperCaseString(std::string& s) {
  for (char& c : s) c = UpperAscii(c);
}

}  // namespace tolvik
