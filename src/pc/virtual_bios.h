#pragma once
// The PC BIOS as the program calls it: the video service (interrupt 10h),
// the keyboard service (interrupt 16h) and the BIOS data area at 0040h.
// Its answers come from the adapter it is set up to be; the real program's
// machine is a VGA, and tests set up the older adapters.

#include <array>
#include <cstdint>

#include "pc/host.h"
#include "pc/text_screen.h"

namespace tolvik {

// A register block: loaded before an interrupt and read back after it.
struct Registers {
  std::uint16_t AX = 0, BX = 0, CX = 0, DX = 0, BP = 0, SI = 0, DI = 0, DS = 0, ES = 0;
  std::uint16_t Flags = 0;

  std::uint8_t AH() const { return AX >> 8; }
  std::uint8_t AL() const { return AX & 0xFF; }
  std::uint8_t BH() const { return BX >> 8; }
  std::uint8_t BL() const { return BX & 0xFF; }
  std::uint8_t CH() const { return CX >> 8; }
  std::uint8_t CL() const { return CX & 0xFF; }
  std::uint8_t DH() const { return DX >> 8; }
  std::uint8_t DL() const { return DX & 0xFF; }
  void SetAH(std::uint8_t v) { AX = static_cast<std::uint16_t>((AX & 0x00FF) | (v << 8)); }
  void SetAL(std::uint8_t v) { AX = static_cast<std::uint16_t>((AX & 0xFF00) | v); }
  void SetBH(std::uint8_t v) { BX = static_cast<std::uint16_t>((BX & 0x00FF) | (v << 8)); }
  void SetBL(std::uint8_t v) { BX = static_cast<std::uint16_t>((BX & 0xFF00) | v); }
  void SetCH(std::uint8_t v) { CX = static_cast<std::uint16_t>((CX & 0x00FF) | (v << 8)); }
  void SetCL(std::uint8_t v) { CX = static_cast<std::uint16_t>((CX & 0xFF00) | v); }
  void SetDH(std::uint8_t v) { DX = static_cast<std::uint16_t>((DX & 0x00FF) | (v << 8)); }
  void SetDL(std::uint8_t v) { DX = static_cast<std::uint16_t>((DX & 0xFF00) | v); }
};

// The interrupts of the BIOS services and their function numbers (AH).
namespace bios {
inline constexpr std::uint8_t VideoService = 0x10;
inline constexpr std::uint8_t KeyboardService = 0x16;

namespace video {
inline constexpr std::uint8_t SetCursorType = 0x01;       // CH start line, CL end line
inline constexpr std::uint8_t SetCursorPos = 0x02;        // DH row, DL column, from 0
inline constexpr std::uint8_t GetCursorPos = 0x03;        // back in DH, DL; shape in CH, CL
inline constexpr std::uint8_t WriteCharAttr = 0x09;       // AL char, BL attribute, CX times, cursor stays
inline constexpr std::uint8_t Teletype = 0x0E;            // AL char; BL is the attribute in text mode here
inline constexpr std::uint8_t AlternateSelect = 0x12;     // BL EgaInformation
inline constexpr std::uint8_t EgaInformation = 0x10;      // BL: answered in BH, BL and CX
inline constexpr std::uint8_t DisplayCombination = 0x1A;  // AL ReadCombination; AL comes back 1Ah if supported
inline constexpr std::uint8_t ReadCombination = 0x00;
}  // namespace video

namespace keyboard {
inline constexpr std::uint8_t ReadKeystroke = 0x00;  // waits; AH scan code, AL character
}  // namespace keyboard
}  // namespace bios

// The display adapters the BIOS can stand for.
enum class Adapter {
  Vga,            // answers the display combination call
  ActiveEga,      // EGA information, EGA active
  EgaBesideMono,  // EGA fitted, monochrome adapter active at 3B4h
  Cga,            // no EGA or VGA BIOS, controller at 3D4h
  Mono,           // no EGA or VGA BIOS, controller at 3B4h
  Silent,         // offers no function: registers come back unchanged
};

class VirtualBios {
 public:
  VirtualBios(TextScreen& screen, Host& host);

  void SetAdapter(Adapter adapter);
  Adapter CurrentAdapter() const { return adapter_; }

  // Calls interrupt `vector` with the block; results come back in it.
  void Intr(std::uint8_t vector, Registers& regs);

  // The BIOS data area, segment 0040h, offsets 0 to 255.
  std::uint8_t PeekByte(std::uint16_t offset) const { return dataArea_[offset & 0xFF]; }
  std::uint16_t PeekWord(std::uint16_t offset) const;
  void PokeByte(std::uint16_t offset, std::uint8_t value) { dataArea_[offset & 0xFF] = value; }
  void PokeWord(std::uint16_t offset, std::uint16_t value);

  // Ctrl+Break seen by the keyboard service, for the console to act on.
  bool TakeBreakFlag();

  static constexpr std::uint16_t CrtPortOffset = 0x63;    // word: active CRT controller port
  static constexpr std::uint16_t EgaInfoOffset = 0x87;    // byte: EGA information
  static constexpr std::uint16_t BreakFlagOffset = 0x71;  // bit 7: Ctrl+Break pressed

 private:
  void Video(Registers& regs);
  void Keyboard(Registers& regs);

  TextScreen& screen_;
  Host& host_;
  Adapter adapter_ = Adapter::Vga;
  std::array<std::uint8_t, 256> dataArea_{};
};

}  // namespace tolvik
