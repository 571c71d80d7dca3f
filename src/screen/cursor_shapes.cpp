#include "screen/cursor_shapes.h"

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
  if (regs.BL() != bios::video::EgaInformation && (pcBios.PeekByte(VirtualBios::EgaInfoOffset) & 0x08) == 0) return Ega;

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

}  // namespace tolvik
