/*
 * Edits a ring of heap nodes, keeping Tail->Next at Head and Count equal to the nodes linked.
 * Positions become nodes in NodeAt, which checks no range, so its callers here do that first.
 * Inserting and deleting leave Current and CurrentIndex as they were.
 */
#include "lists/menu_list.h"

namespace tolvik {

void MenuList::Init(std::uint8_t topRow) {
  Clear();  // Init runs on an empty list; this only guards against a leak
  Current = nullptr;
  CurrentIndex = 0;
  TopRow = topRow;
  ExitKey = pickexit::Enter;
}

void MenuList::Done() { Clear(); }

MenuListNode* MenuList::NodeAt(std::uint8_t position) const {
  MenuListNode* node = Head;
  for (std::uint8_t i = 1; i < position; ++i) node = node->Next;
  return node;
}

void MenuList::Append(std::string_view text) {
  auto* node = new MenuListNode{PString<80>(text)};
  if (Count == 0) {
    node->Next = node;
    node->Prev = node;
    Head = node;
  } else {
    node->Prev = Tail;
    node->Next = Head;
    Tail->Next = node;
    Head->Prev = node;
  }
  Tail = node;
  ++Count;
}

void MenuList::InsertAt(std::uint8_t position, std::string_view text) {
  if (Count == 0 || position == 0 || position > Count) {
    Append(text);
    return;
  }
  auto* node = new MenuListNode{PString<80>(text)};
  MenuListNode* at = NodeAt(position);
  node->Prev = at->Prev;
  node->Next = at;
  // Needs at->Prev still naming the old neighbour, so it comes before the next line.
  at->Prev->Next = node;
  at->Prev = node;
  // Before Head is also after Tail; moving Head is what makes the node item 1.
  if (at == Head) Head = node;
  ++Count;
}

void MenuList::DeleteAt(std::uint8_t position) {
  if (Count == 0 || position == 0 || position > Count) return;
  // A lone node is its own neighbour, so the general path would leave Head and Tail on freed
  // memory.
  if (Count == 1) {
    delete Head;
    Head = nullptr;
    Tail = nullptr;
  } else {
    MenuListNode* at = NodeAt(position);
    at->Prev->Next = at->Next;
    at->Next->Prev = at->Prev;
    if (at == Head) Head = at->Next;
    if (at == Tail) Tail = at->Prev;
    delete at;
  }
  --Count;
}

PString<80> MenuList::GetAt(std::uint8_t position) const {
  if (position == 0 || position > Count) return {};
  return NodeAt(position)->Text;
}

void MenuList::MoveItem(std::uint8_t from, std::uint8_t to) {
  if (from == 0 || from > Count || to == 0 || to > Count) return;
  // Copied because DeleteAt frees the node. Moving 2 to 4 in A B C D leaves A C D, then gives A C
  // D B.
  const PString<80> text = GetAt(from);
  DeleteAt(from);
  // Past the shortened count InsertAt appends, so the item lands at `to`.
  InsertAt(to, text);
}

void MenuList::Clear() {
  // An empty list has a null Tail, which the next line would dereference.
  if (Count == 0) return;
  Tail->Next = nullptr;  // opens the ring so the walk below ends
  Tail = nullptr;
  for (MenuListNode* node = Head; node != nullptr;) {
    MenuListNode* next = node->Next;
    delete node;
    node = next;
  }
  Head = nullptr;
  Current = nullptr;  // no dangling highlight; Select sets it afresh
  CurrentIndex = 0;
  Count = 0;
}

}  // namespace tolvik
