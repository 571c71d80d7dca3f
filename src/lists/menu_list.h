#pragma once
// The descriptions of the current menu, item i being entry i, in a circular
// doubly linked ring, and the pick list that draws them and lets the user
// choose one.

#include <cstdint>
#include <string_view>

#include "base/pstring.h"
#include "screen/console.h"

namespace tolvik {

struct MenuListNode {
  PString<80> Text;
  MenuListNode* Next = nullptr;
  MenuListNode* Prev = nullptr;
};

// The ring owns its nodes (plain pointers: a ring has no single owner to
// hand a smart pointer to). Positions are 1-based and reached by walking
// from Head; no array is kept beside the ring.
class MenuList {
 public:
  MenuListNode* Head = nullptr;
  MenuListNode* Tail = nullptr;
  MenuListNode* Current = nullptr;  // the highlighted item: moved by Select and FindPrefix
  std::uint8_t Count = 0;
  std::uint8_t CurrentIndex = 0;
  std::uint8_t TopRow = 1;                 // screen row of item 1
  std::uint8_t ExitKey = pickexit::Enter;  // pickexit:: 1 Enter, 27 ESC, 59-68 F1-F10

  MenuList() = default;
  ~MenuList() { Clear(); }  // a list that was never given Done still frees its nodes
  MenuList(const MenuList&) = delete;
  MenuList& operator=(const MenuList&) = delete;

  void Init(std::uint8_t topRow);
  void Done();
  void Append(std::string_view text);
  // Position 0 or above Count appends.
  void InsertAt(std::uint8_t position, std::string_view text);
  // Position 0 or above Count does nothing.
  void DeleteAt(std::uint8_t position);
  // An empty text for a position outside 1..Count.
  PString<80> GetAt(std::uint8_t position) const;
  // Does nothing unless both lie in 1..Count.
  void MoveItem(std::uint8_t from, std::uint8_t to);
  void Clear();
  std::uint8_t GetExitKey() const { return ExitKey; }
  // The pick list: the position highlighted when the pick ended, 0 for an
  // empty list; chosen gets the item's text after Enter, else stays empty.
  std::uint8_t Select(Console& con, std::uint8_t startIndex, PString<80>& chosen);
  // Searches forward from Current, Current first, for an item that begins
  // with buffer, ignoring case; moves Current and CurrentIndex onto it.
  bool FindPrefix(const PString<80>& buffer);

 private:
  // Item p, found by following Next p - 1 times from Head.
  MenuListNode* NodeAt(std::uint8_t position) const;
};

}  // namespace tolvik
