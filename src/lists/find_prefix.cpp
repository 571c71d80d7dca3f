/*
 * Walks the ring once from the highlighted item, comparing upper-cased copies, and moves the
 * highlight only on a match, so a failed search leaves it where it was.
 */
#include "base/upper_case.h"
#include "lists/menu_list.h"

namespace tolvik {

namespace {

// A text shorter than the prefix never matches.
bool BeginsWith(PString<80> text, const PString<80>& upperPrefix) {
  if (text.Size() < upperPrefix.Size()) return false;
  text.Len = static_cast<std::uint8_t>(upperPrefix.Size());
  UpperCaseString(text);
  return text.View() == upperPrefix.View();
}

}  // namespace

bool MenuList::FindPrefix(const PString<80>& buffer) {
  if (Current == nullptr) return false;
  PString<80> prefix = buffer;
  UpperCaseString(prefix);

  MenuListNode* node = Current;
  std::uint8_t position = CurrentIndex;
  do {
    if (BeginsWith(node->Text, prefix)) {
      Current = node;
      CurrentIndex = position;
      return true;
    }
    node = node->Next;
    // The number wraps where the ring does: with Count 12, the node after item 12 is Head,
    // position 1.
    position = position == Count ? 1 : position + 1;
  } while (node != Current);
  return false;
}

}  // namespace tolvik
