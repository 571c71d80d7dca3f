#include "screen/key_reads.h"

#include <string>

#include "base/upper_case.h"

namespace tolvik {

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
    con.Beep();
  }
}

}  // namespace tolvik
