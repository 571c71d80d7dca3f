#include "menus/current_menu.h"

namespace tolvik {

namespace {
bool IsEntry(std::uint8_t n, std::uint8_t count) { return n >= 1 && n <= count; }
}  // namespace

void CurrentMenu::Insert(std::uint8_t n, const MenuEntry& entry) {
  if (Count >= MaxEntries || n < 1 || n > Count + 1) return;
  // The last first, so that nothing is overwritten before it has moved.
  for (int i = Count; i >= n; --i) Table[i + 1] = Table[i];
  Table[n] = entry;
  ++Count;
  List.InsertAt(n, entry.Description.View());  // appends for n = Count
}

void CurrentMenu::Remove(std::uint8_t n) {
  if (!IsEntry(n, Count)) return;
  for (int i = n + 1; i <= Count; ++i) Table[i - 1] = Table[i];
  --Count;
  List.DeleteAt(n);
}

void CurrentMenu::Replace(std::uint8_t n, const MenuEntry& entry) {
  if (!IsEntry(n, Count)) return;
  Table[n] = entry;
  List.DeleteAt(n);
  List.InsertAt(n, entry.Description.View());  // appends for the last entry
}

void CurrentMenu::Move(std::uint8_t from, std::uint8_t to) {
  if (!IsEntry(from, Count) || !IsEntry(to, Count)) return;
  const MenuEntry moved = Table[from];
  // Close the gap at from, the first first; then open one at to, the last first.
  for (int i = from + 1; i <= Count; ++i) Table[i - 1] = Table[i];
  for (int i = Count - 1; i >= to; --i) Table[i + 1] = Table[i];
  Table[to] = moved;
  List.MoveItem(from, to);
}

void CurrentMenu::Clear() {
  Count = 0;
  List.Clear();
}

void CurrentMenu::AppendRead(const std::function<void(MenuEntry&)>& read) {
  if (Count >= MaxEntries) return;
  ++Count;
  read(Table[Count]);
  List.Append(Table[Count].Description.View());
}

}  // namespace tolvik
