#include "menus/current_menu.h"

namespace tolvik {

namespace {
bool IsEntry(std::uint8_t n, std::uint8_t count) { return n >= 1 && n <= count; }
}  // namespace

void CurrentMenu::Insert(std::uint8_t n, const MenuEntry& entry) {
  if (EntryCount >= MaxEntries || n < 1 || n > EntryCount + 1) return;
  // The last first, so that nothing is overwritten before it has moved.
  for (int i = EntryCount; i >= n; --i) EntryTable[i + 1] = EntryTable[i];
  EntryTable[n] = entry;
  ++EntryCount;
  List.InsertAt(n, entry.Description.View());  // appends for n = EntryCount
}

void CurrentMenu::Remove(std::uint8_t n) {
  if (!IsEntry(n, EntryCount)) return;
  for (int i = n + 1; i <= EntryCount; ++i) EntryTable[i - 1] = EntryTable[i];
  --EntryCount;
  List.DeleteAt(n);
}

void CurrentMenu::Replace(std::uint8_t n, const MenuEntry& entry) {
  if (!IsEntry(n, EntryCount)) return;
  EntryTable[n] = entry;
  List.DeleteAt(n);
  List.InsertAt(n, entry.Description.View());  // appends for the last entry
}

void CurrentMenu::Move(std::uint8_t from, std::uint8_t to) {
  if (!IsEntry(from, EntryCount) || !IsEntry(to, EntryCount)) return;
  const MenuEntry moved = EntryTable[from];
  // Close the gap at from, the first first; then open one at to, the last first.
  for (int i = from + 1; i <= EntryCount; ++i) EntryTable[i - 1] = EntryTable[i];
  for (int i = EntryCount - 1; i >= to; --i) EntryTable[i + 1] = EntryTable[i];
  EntryTable[to] = moved;
  List.MoveItem(from, to);
}

void CurrentMenu::Clear() {
  EntryCount = 0;
  List.Clear();
}

void CurrentMenu::AppendRead(const std::function<void(MenuEntry&)>& read) {
  if (EntryCount >= MaxEntries) return;
  ++EntryCount;
  read(EntryTable[EntryCount]);
  List.Append(EntryTable[EntryCount].Description.View());
}

}  // namespace tolvik
