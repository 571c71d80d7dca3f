#pragma once
// The menus above the current one: a title and a file name for each level.

#include "base/pstring.h"

namespace tolvik {

struct PathStackNode {
  PString<80> Text;
  PathStackNode* Next = nullptr;
};

class PathStack {
 public:
  PathStackNode* Head = nullptr;

  PathStack() = default;
  virtual ~PathStack();  // releases what is left, as Done does
  PathStack(const PathStack&) = delete;
  PathStack& operator=(const PathStack&) = delete;

  void Init();
  bool IsEmpty() const { return Head == nullptr; }
  void Push(std::string_view text);
  void Pop(PString<80>& text);
  void Clear();
  virtual void Done();
};

}  // namespace tolvik
