#include "lists/path_stack.h"

namespace tolvik {

PathStack::~PathStack() { Clear(); }

void PathStack::Init() {
  Clear();  // Init runs on an empty stack; this only guards against a leak
}

void PathStack::Push(std::string_view text) { Head = new PathStackNode{PString<80>(text), Head}; }

void PathStack::Pop(PString<80>& text) {
  if (IsEmpty()) return;
  PathStackNode* top = Head;
  text = top->Text;
  Head = top->Next;
  delete top;
}

void PathStack::Clear() {
  while (Head != nullptr) {
    PathStackNode* top = Head;
    Head = top->Next;
    delete top;
  }
}

void PathStack::Done() {
  if (!IsEmpty()) Clear();
}

}  // namespace tolvik
