#include "screen/screen_module.h"

#include <array>


namespace tolvik {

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

void SetCursorType(Console& con, CursorLines shape) {
  Registers& regs = con.BiosRegs;
  regs.SetAH(bios::video::SetCursorType);
  regs.SetCH(shape.Start);
  regs.SetCL(shape.End);
  con.ThePc().Bios().Intr(bios::VideoService, regs);
}

}  // namespace

std::uint8_t DetectDisplay(Console& con) {
  VirtualBios& pcBios = con.ThePc().Bios();
  Registers& regs = con.BiosRegs;
  regs.SetAH(bios::video::DisplayCombination);
  regs.SetAL(bios::video::ReadCombination);
  pcBios.Intr(bios::VideoService, regs);
  if (regs.AL() == bios::video::DisplayCombination) return Vga;

  regs.SetAH(bios::video::AlternateSelect);
  regs.SetBL(bios::video::EgaInformation);
  pcBios.Intr(bios::VideoService, regs);
  // A changed BL means an EGA answered; bit 3 of its byte says it is not the active display.
  if (regs.BL() != bios::video::EgaInformation && (pcBios.PeekByte(VirtualBios::EgaInfoOffset) & 0x08) == 0)
    return Ega;

  const std::uint16_t port = pcBios.PeekWord(VirtualBios::CrtPortOffset);
  return port >= FirstColourPort ? Cga : Mono;
}

void InitCursorShapes(Console& con) {
  con.DisplayClass = DetectDisplay(con);
  const Shapes& row = ShapeTable[con.DisplayClass & 0x03];
  con.NormalCursor = row.Normal;
  con.InsertCursor = CursorLines{0, row.InsertEnd};  // a block from the top of the cell
}

void SetNormalCursor(Console& con) { SetCursorType(con, con.NormalCursor); }
void SetInsertCursor(Console& con) { SetCursorType(con, con.InsertCursor); }

void SetColors(Console& con, std::uint8_t fg, std::uint8_t bg) {
  con.SetTextColor(fg);
  con.SetTextBackground(bg);
}

void Beep(Console& con) {
  con.ToneOn(440);
  con.DelayMs(200);
  con.ToneOff();
}

void WriteAt(Console& con, std::uint8_t col, std::uint8_t row, std::string_view s) {
  con.GoToXY(col, row);
  con.Write(s.substr(0, 255));  // a string parameter holds at most 255 characters
}

void ReadBiosKey(Console& con, std::uint8_t& ch, std::uint8_t& code) {
  Registers& regs = con.BiosRegs;
  regs.SetAH(bios::keyboard::ReadKeystroke);
  con.ThePc().Bios().Intr(bios::KeyboardService, regs);
  con.CheckBreak();  // Ctrl+Break ends the program here as at the console
  const std::uint8_t al = regs.AL();
  switch (al) {
    case chr::Extended:  // the scan code says which key
      ch = 0;
      code = regs.AH();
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

char ReadChoice(Console& con, std::string_view allowed) {
  std::string choices(allowed.substr(0, 255));
  UpperCaseString(choices);
  for (;;) {
    // A key without a character reads as 0, then its scan code, each tested like a typed character.
    const char key = UpperAscii(static_cast<char>(con.ReadKey()));
    if (choices.find(key) != std::string::npos) return key;
    Beep(con);
  }
}

void UpperCaseString(std::string& s) {
  for (char& c : s) c = UpperAscii(c);
}

}  // namespace tolvik
