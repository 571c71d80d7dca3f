#pragma once
// The text console of one emulated PC: colours, cursor, writing along two
// output paths, line and key input, the speaker; and the state that the
// cursor shapes (screen/cursor_shapes.h) and the BIOS key read
// (screen/key_reads.h) keep beside it. Positions are 1-based, columns 1-80,
// rows 1-25.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/key_codes.h"  // what ReadKey returns
#include "pc/pc.h"
#include "pc/text_screen.h"  // ScreenCols, ScreenRows, the attribute byte
#include "pc/virtual_bios.h"

namespace tolvik {

struct CursorLines {
  std::uint8_t Start = 0;
  std::uint8_t End = 0;
};

class Console {
 public:
  // The console of `pc`, set up as InitConsole leaves it.
  explicit Console(Pc& pc);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Pc& ThePc() { return pc_; }
  TextScreen& Screen() { return pc_.Screen(); }

  // 80x25 colour text, white-ish on black, DirectVideo true, nothing pending.
  void InitConsole();

  void ClearScreen();             // blanks in the current colours; cursor to 1,1
  void ClearToEol();              // from the cursor to column 80; the cursor stays
  void GoToXY(int col, int row);  // ignored off the screen
  int WhereCol();
  int WhereRow();

  void SetTextColor(std::uint8_t fg);       // 0-15
  void SetTextBackground(std::uint8_t bg);  // 0-7
  std::uint8_t TextAttr() const { return attr_; }
  void SetColors(std::uint8_t fg, std::uint8_t bg);

  void Write(std::string_view s);
  void WriteChar(char c);
  // Puts c in the cell under the cursor in the current colours, the cursor
  // staying: straight into screen memory, or through the BIOS's write
  // character and attribute call, as DirectVideo selects. Unlike Write it
  // never wraps or scrolls, so it can fill the bottom-right cell; nor does
  // it check for Ctrl+Break, leaving that to the writes around it.
  void WriteCharInPlace(char c);
  void WriteNumber(long n);
  void WriteLn();  // a line end: 13, 10
  void WriteLn(std::string_view s);
  // Goes to (col, row) and writes at most 255 characters there.
  void WriteAt(std::uint8_t col, std::uint8_t row, std::string_view s);

  // Waits for a key: its character, or 0 for a key without one, whose scan
  // code the next call returns at once.
  std::uint8_t ReadKey();

  // Reads a line of at most maxLen characters, echoed; Backspace removes one,
  // ESC all; Enter ends it and moves to the next row.
  std::string ReadLine(std::size_t maxLen);

  void ToneOn(unsigned hz);
  void ToneOff();
  void DelayMs(unsigned ms);
  void Beep();  // the warning beep: 440 Hz for 200 ms

  // Acts on a Ctrl+Break that is waiting: writes "^C" and a line end and ends
  // the program with exit code 255. Console input and output call it.
  void CheckBreak();

  // True: characters go straight into screen memory. False: through the
  // BIOS video service. The screen looks the same either way.
  bool DirectVideo = true;

  // Set once at start-up by InitCursorShapes: 0 monochrome, 1 CGA class,
  // 2 EGA, 3 VGA, and the two cursor shapes.
  std::uint8_t DisplayClass = 0;
  CursorLines NormalCursor;
  CursorLines InsertCursor;
  // The one register block through which the cursor shapes and the BIOS
  // key read make their BIOS calls.
  Registers BiosRegs;

 private:
  void Put(std::uint8_t ch);
  [[noreturn]] void Break();

  Pc& pc_;
  std::uint8_t attr_ = MakeAttr(7, 0);
  bool scanPending_ = false;
  std::uint8_t pendingScan_ = 0;
};

}  // namespace tolvik
