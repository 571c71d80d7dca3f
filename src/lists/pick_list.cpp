#include <cstdint>

#include "lists/item_text.h"
#include "lists/menu_list.h"
#include "screen/console.h"

namespace tolvik {

namespace {

// Colours of the pick list.
constexpr std::uint8_t NormalFg = 15;     // white: every item not highlighted
constexpr std::uint8_t NormalBg = 0;      // on black
constexpr std::uint8_t HighlightFg = 14;  // yellow: the highlighted item
constexpr std::uint8_t HighlightBg = 4;   // on red

enum class Path { Direct, Bios };

int RowOf(const MenuList& list, std::uint8_t index) { return list.TopRow + index - 1; }

// Rewrites the old item plain and the new one highlighted, the new one along
// `path`; only these two rows change. The old item is written first, so a
// highlight that stayed ends up highlighted.
void Redraw(Console& con, const MenuList& list, std::uint8_t oldIndex, const MenuListNode* oldNode, Path path) {
  con.DirectVideo = true;
  con.SetColors(NormalFg, NormalBg);
  con.GoToXY(1, RowOf(list, oldIndex));
  WriteItemText(con, oldNode->Text);
  con.SetColors(HighlightFg, HighlightBg);
  con.GoToXY(1, RowOf(list, list.CurrentIndex));
  con.DirectVideo = path == Path::Direct;
  WriteItemText(con, list.Current->Text);
  con.GoToXY(1, RowOf(list, list.CurrentIndex));
}

}  // namespace

std::uint8_t MenuList::Select(Console& con, std::uint8_t startIndex, PString<80>& chosen) {
  chosen.Clear();
  PString<80> typed;  // the type-ahead buffer, for this call only

  if (Count == 0) {
    ExitKey = pickexit::Esc;
    return 0;
  }
  if (startIndex == 0) startIndex = 1;

  con.DirectVideo = true;
  con.SetColors(NormalFg, NormalBg);
  MenuListNode* node = Head;
  for (std::uint8_t i = 1; i <= Count; ++i, node = node->Next) {
    con.GoToXY(1, RowOf(*this, i));
    if (i == startIndex) {
      con.SetColors(HighlightFg, HighlightBg);
      con.DirectVideo = false;
      WriteItemText(con, node->Text);
      con.DirectVideo = true;
      con.SetColors(NormalFg, NormalBg);
    } else {
      WriteItemText(con, node->Text);
    }
  }
  con.GoToXY(1, RowOf(*this, startIndex));
  CurrentIndex = startIndex;
  Current = NodeAt(startIndex);

  for (;;) {
    const std::uint8_t oldIndex = CurrentIndex;
    const MenuListNode* oldNode = Current;
    const std::uint8_t ch = con.ReadKey();

    if (ch == chr::Enter) {  // takes the highlighted item
      ExitKey = pickexit::Enter;
      chosen = GetAt(CurrentIndex);
      return CurrentIndex;
    }
    if (ch == chr::Esc) {  // leaves without taking it
      ExitKey = pickexit::Esc;
      return CurrentIndex;
    }
    if (ch >= '0' && ch <= '9') {
      typed.Push(static_cast<char>(ch));  // a digit past 80 is dropped
      if (FindPrefix(typed)) {
        Redraw(con, *this, oldIndex, oldNode, Path::Bios);
        con.DirectVideo = true;
        // Up to 10 items every digit starts afresh; from 11 on, 1 then 2 seeks 12.
        if (Count < 11) typed.Clear();
      } else {
        typed.Clear();
        con.Beep();
      }
      continue;
    }
    if (ch != chr::Extended) {
      con.Beep();
      continue;
    }

    const std::uint8_t code = con.ReadKey();
    if (code >= scan::F1 && code <= scan::F10) {
      ExitKey = code;  // pickexit::F1 to pickexit::F10 are the scan codes
      return CurrentIndex;
    }
    switch (code) {
      case scan::Up:
        CurrentIndex = CurrentIndex == 1 ? Count : CurrentIndex - 1;
        Current = Current->Prev;
        break;
      case scan::Down:
        CurrentIndex = CurrentIndex == Count ? 1 : CurrentIndex + 1;
        Current = Current->Next;
        break;
      case scan::Home:
        CurrentIndex = 1;
        Current = Head;
        break;
      case scan::End:
        CurrentIndex = Count;
        Current = Tail;
        break;
      default:
        con.Beep();
        continue;
    }
    typed.Clear();
    Redraw(con, *this, oldIndex, oldNode, code == scan::Up || code == scan::Down ? Path::Direct : Path::Bios);
  }
}

}  // namespace tolvik
