/*
 * Answers BIOS interrupts on a register block, which carries both the request and the result. Intr
 * hands the block to the video or keyboard service by vector, and each service chooses by AH;
 * other vectors and functions leave the registers as they were. Video works on the shared
 * TextScreen, while the keyboard service waits on the Host and records a break in the data area
 * until TakeBreakFlag collects it.
 */
#include "pc/virtual_bios.h"

#include "pc/teletype.h"

namespace tolvik {

VirtualBios::VirtualBios(TextScreen& screen, Host& host) : screen_(screen), host_(host) { SetAdapter(Adapter::Vga); }

// Keeps the data area in step with the adapter, so a program that peeks there agrees with one that
// calls the video service.
void VirtualBios::SetAdapter(Adapter adapter) {
  adapter_ = adapter;
  const bool mono = adapter == Adapter::Mono || adapter == Adapter::EgaBesideMono;
  PokeWord(CrtPortOffset, mono ? 0x3B4 : 0x3D4);
  // Bit 3 set: the EGA is not the active display.
  PokeByte(EgaInfoOffset, adapter == Adapter::EgaBesideMono ? 0x08 : 0x00);
}

std::uint16_t VirtualBios::PeekWord(std::uint16_t offset) const {
  // Low byte first, as on the PC: the port 3D4h is stored as D4h, 03h. Offsets wrap at 256.
  return static_cast<std::uint16_t>(PeekByte(offset) | (PeekByte(offset + 1) << 8));
}

void VirtualBios::PokeWord(std::uint16_t offset, std::uint16_t value) {
  PokeByte(offset, value & 0xFF);
  PokeByte(offset + 1, value >> 8);
}

bool VirtualBios::TakeBreakFlag() {
  const bool set = (PeekByte(BreakFlagOffset) & 0x80) != 0;
  // Clears bit 7 alone, so one break is reported once and the other bits survive.
  PokeByte(BreakFlagOffset, PeekByte(BreakFlagOffset) & 0x7F);
  return set;
}

void VirtualBios::Intr(std::uint8_t vector, Registers& regs) {
  if (vector == bios::VideoService) Video(regs);
  if (vector == bios::KeyboardService) Keyboard(regs);
}

void VirtualBios::Video(Registers& regs) {
  const bool silent = adapter_ == Adapter::Silent;
  using namespace bios::video;
  switch (regs.AH()) {
    case SetCursorType:
      screen_.Shape = CursorShape{static_cast<std::uint8_t>(regs.CH() & 0x1F), regs.CL()};
      screen_.Touch();
      break;
    case SetCursorPos:
      // The registers count from 0 and the screen from 1, so DL 79 is column 80; a position off
      // the screen leaves the cursor where it was.
      if (TextScreen::OnScreen(regs.DL() + 1, regs.DH() + 1)) {
        screen_.CursorCol = regs.DL() + 1;
        screen_.CursorRow = regs.DH() + 1;
        screen_.Touch();
      }
      break;
    case GetCursorPos:
      regs.SetDH(static_cast<std::uint8_t>(screen_.CursorRow - 1));
      regs.SetDL(static_cast<std::uint8_t>(screen_.CursorCol - 1));
      regs.SetCH(screen_.Shape.Start);
      regs.SetCL(screen_.Shape.End);
      break;
    case WriteCharAttr:
      // Stops at column 80 without wrapping; CX 0 writes nothing.
      for (int col = screen_.CursorCol, n = 0; n < regs.CX && col <= ScreenCols; ++col, ++n)
        screen_.At(col, screen_.CursorRow) = Cell{regs.AL(), regs.BL()};
      screen_.Touch();
      break;
    case Teletype:
      TeletypeOut(screen_, host_, regs.AL(), regs.BL());
      break;
    case AlternateSelect:
      // BL is both the subfunction asked for and part of the answer, so a caller can see support
      // by its change.
      if (regs.BL() == EgaInformation && !silent &&
          (adapter_ == Adapter::Vga || adapter_ == Adapter::ActiveEga || adapter_ == Adapter::EgaBesideMono)) {
        regs.SetBH(adapter_ == Adapter::EgaBesideMono ? 0x01 : 0x00);  // mono or colour mode
        regs.SetBL(0x03);                                              // 256 KB fitted
        regs.CX = 0x0009;                                              // switch settings
      }
      break;
    case DisplayCombination:
      // With another adapter AL stays 0 rather than 1Ah, which tells the caller that the call is
      // not supported.
      if (regs.AL() == ReadCombination && adapter_ == Adapter::Vga) {
        regs.SetAL(DisplayCombination);  // function supported
        regs.SetBL(0x08);                // VGA with colour display
        regs.SetBH(0x00);
      }
      break;
    default:
      break;
  }
}

void VirtualBios::Keyboard(Registers& regs) {
  if (regs.AH() != bios::keyboard::ReadKeystroke) return;
  const KeyEvent key = host_.WaitKey(screen_);
  if (key.Break) {
    // As the PC does: the break flag is set and a zero word is queued.
    PokeByte(BreakFlagOffset, PeekByte(BreakFlagOffset) | 0x80);
    regs.AX = 0;
    return;
  }
  regs.SetAH(key.Scan);
  regs.SetAL(key.Ch);
}

}  // namespace tolvik
