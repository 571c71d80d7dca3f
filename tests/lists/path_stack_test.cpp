/*
 * Drives PathStack through its calls alone: Init first, then Push and Pop with a PString<80> that
 * receives the text, and IsEmpty read between the steps. The cases cover last-in, first-out order,
 * a Pop on an empty stack, the cut at 80 characters, emptying by Clear and by Done, and a Done
 * call made through a base pointer. Each test builds its own stack, so no state passes between
 * them.
 */
#include "lists/path_stack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tolvik {
namespace {

TEST(PathStack, PopsInReverseOrderAndLeavesTheOutputAloneWhenEmpty) {
  PathStack stack;
  stack.Init();
  EXPECT_TRUE(stack.IsEmpty());
  stack.Push("A");
  stack.Push("B");
  EXPECT_FALSE(stack.IsEmpty());
  PString<80> out("before");
  stack.Pop(out);
  EXPECT_EQ(out, "B");
  stack.Pop(out);
  EXPECT_EQ(out, "A");
  EXPECT_TRUE(stack.IsEmpty());
  stack.Pop(out);
  EXPECT_EQ(out, "A") << "an empty stack leaves the output unchanged";
  EXPECT_TRUE(stack.IsEmpty());
}

TEST(PathStack, TitleAndFileNamePairsComeBackInReverse) {
  PathStack stack;
  stack.Init();
  stack.Push("Main menu");
  stack.Push("MAIN.MNU");
  stack.Push("Tools");
  stack.Push("TOOLS.MNU");
  PString<80> file;
  PString<80> title;
  // Pop order mirrors push order: the file name went on last and comes off first, so swapping
  // these two calls would put each text into the wrong variable.
  stack.Pop(file);
  stack.Pop(title);
  EXPECT_EQ(file, "TOOLS.MNU");
  EXPECT_EQ(title, "Tools");
  stack.Pop(file);
  stack.Pop(title);
  EXPECT_EQ(file, "MAIN.MNU");
  EXPECT_EQ(title, "Main menu");
  EXPECT_TRUE(stack.IsEmpty());
}

TEST(PathStack, CutsTextsTo80) {
  PathStack stack;
  stack.Init();
  // 83 characters go in; the three different letters at the end show that the cut drops the tail
  // and keeps the front.
  const std::string text = std::string(80, 'p') + "qrs";
  stack.Push(text);
  PString<80> out;
  stack.Pop(out);
  EXPECT_EQ(out, std::string(80, 'p'));
}

TEST(PathStack, ClearAndDoneEmptyIt) {
  PathStack stack;
  stack.Init();
  stack.Done();  // nothing to release
  EXPECT_TRUE(stack.IsEmpty());
  stack.Push("a");
  stack.Push("b");
  stack.Clear();
  EXPECT_TRUE(stack.IsEmpty());
  // A cleared stack takes new items without a second Init.
  stack.Push("c");
  stack.Done();
  EXPECT_TRUE(stack.IsEmpty());
}

// Done is virtual, so a stack is released through whatever type it has.
TEST(PathStack, DoneIsVirtual) {
  struct Counting : PathStack {
    int* calls;
    explicit Counting(int* c) : calls(c) {}
    void Done() override {
      ++*calls;
      PathStack::Done();
    }
  };
  int calls = 0;
  std::unique_ptr<PathStack> stack = std::make_unique<Counting>(&calls);
  stack->Init();
  stack->Push("x");
  stack->Done();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(stack->IsEmpty());
  // One item stays on the stack, so the unique_ptr destroys a stack that still holds something.
  stack->Push("left for the destructor");
}

}  // namespace
}  // namespace tolvik
