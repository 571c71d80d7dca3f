#pragma once
// The descriptions of the current menu, item i being entry i, in a circular
// doubly linked ring, and the pick list that draws them and lets the user
// choose one.

#include <cstdint>

#include "pstring.h"

namespace tolvik {

struct MenuListNode {
  PString<80> Text;
  MenuListNode* Next = nullptr;
  MenuListNode* Prev = nullptr;
};

class MenuList {
 public:
  MenuListNode* Head = nullptr;
  MenuListNode* Tail = nullptr;
  MenuListNode* Current = nullptr;
  std::uint8_t Count = 0;
  std::uint8_t CurrentIndex = 0;
  std::uint8_t TopRow = 1;
  std::uint8_t ExitKey = 1;

  void Init(std::uint8_t topRow);
  void Done();
  void Append(std::string_view text);
  void InsertAt(std::uint8_t position, std::string_view text);
  void DeleteAt(std::uint8_t position);
  PString<80> GetAt(std::uint8_t position) const;
  void MoveItem(std::uint8_t from, std::uint8_t to);
  void Clear();
  std::uint8_t GetExitKey() const { return ExitKey; }
  std::uint8_t Select(std::uint8_t startIndex, PString<80>& chosen);
  bool FindPrefix(const PString<80>& buffer);
};

}  // namespace tolvik
