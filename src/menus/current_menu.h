#pragma once
// The current menu: the EntryTable with EntryCount, and the MenuList whose
// item i is the Description of entry i. Every change to the menu in memory
// goes through these operations; all but the loader's two below change all
// three together.

#include <array>
#include <cstdint>
#include <functional>

#include "lists/menu_list.h"
#include "menus/menu_entry.h"

namespace tolvik {

class CurrentMenu {
 public:
  // Entries are numbered from 1; element 0 is unused so that EntryTable[i] is entry i.
  std::array<MenuEntry, MaxEntries + 1> EntryTable{};
  std::uint8_t EntryCount = 0;
  MenuList List;

  // The entry becomes entry n (1 to EntryCount + 1); entries n to
  // EntryCount move one place towards the end. Nothing happens when the table is full.
  void Insert(std::uint8_t n, const MenuEntry& entry);
  // Entry n goes; the entries behind it move one place towards the front.
  void Remove(std::uint8_t n);
  // Entry n takes the new values and stays at its place.
  void Replace(std::uint8_t n, const MenuEntry& entry);
  // Entry from becomes entry to; the entries between close up behind it.
  void Move(std::uint8_t from, std::uint8_t to);
  // No entries and an empty list.
  void Clear();

  // The loader's step: a new last entry, filled by read and then shown in
  // the list. It counts before it is read, so that a read that ends the
  // program leaves it counted and not listed.
  void AppendRead(const std::function<void(MenuEntry&)>& read);
  // A load that finds no menu: no entries, while the list stays as it was
  // for the caller to clear where it needs to.
  void DropEntries() { EntryCount = 0; }
};

}  // namespace tolvik
