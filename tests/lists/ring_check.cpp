/*
 * Walks the circular, doubly linked nodes of a MenuList and reports the first broken link, or
 * copies out the texts. RingIsSound tests the end pointers, follows Next while it records the
 * nodes, then follows Prev from Tail against that record. Every loop is bounded by Count, so a
 * damaged ring cannot keep one running for ever. Texts follows Next without null checks and needs
 * a sound ring.
 */
#include "ring_check.h"

namespace tolvik::testing {

::testing::AssertionResult RingIsSound(const MenuList& list) {
  if (list.Count == 0) {
    if (list.Head != nullptr || list.Tail != nullptr) return ::testing::AssertionFailure() << "empty list keeps a node";
    return ::testing::AssertionSuccess();
  }
  if (list.Head == nullptr || list.Tail == nullptr)
    return ::testing::AssertionFailure() << "Count " << int{list.Count} << " without Head or Tail";
  if (list.Tail->Next != list.Head) return ::testing::AssertionFailure() << "Tail->Next is not Head";
  if (list.Head->Prev != list.Tail) return ::testing::AssertionFailure() << "Head->Prev is not Tail";

  std::vector<const MenuListNode*> forward;
  const MenuListNode* node = list.Head;
  for (int i = 0; i < list.Count; ++i) {
    if (node == nullptr) return ::testing::AssertionFailure() << "Next is none at step " << i;
    // Meeting Head early means fewer nodes than Count says: two nodes with a Count of 3 fail here
    // at i = 2.
    if (i > 0 && node == list.Head) return ::testing::AssertionFailure() << "ring closes after " << i << " nodes";
    if (node->Next == nullptr || node->Next->Prev != node)
      return ::testing::AssertionFailure() << "Next->Prev does not come back at step " << i;
    forward.push_back(node);
    node = node->Next;
  }
  if (node != list.Head) return ::testing::AssertionFailure() << "ring does not close after Count nodes";
  // back() is valid because a Count of 0 has already returned.
  if (forward.back() != list.Tail) return ::testing::AssertionFailure() << "last node forward is not Tail";

  node = list.Tail;
  for (int i = list.Count - 1; i >= 0; --i) {
    if (node != forward[static_cast<std::size_t>(i)])
      return ::testing::AssertionFailure() << "Prev walk differs from Next walk at item " << i + 1;
    node = node->Prev;
  }
  if (node != list.Tail) return ::testing::AssertionFailure() << "ring does not close backward";
  return ::testing::AssertionSuccess();
}

std::vector<std::string> Texts(const MenuList& list) {
  std::vector<std::string> texts;
  const MenuListNode* node = list.Head;
  for (int i = 0; i < list.Count; ++i, node = node->Next) texts.push_back(node->Text.Str());
  return texts;
}

}  // namespace tolvik::testing
