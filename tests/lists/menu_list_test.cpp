/*
 * Checks a doubly linked ring of menu texts: after each edit Head, Tail, the links and Count must
 * agree with the expected order. Init comes before any other call on a list, then Fill appends the
 * starting items, then the edit runs. RingIsSound tests the links and Texts gives the order.
 * Positions count from 1. The separate tests below the case table look at single links, the
 * highlight fields and the bounds of GetAt.
 */
#include "lists/menu_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ring_check.h"

namespace tolvik {
namespace {

using testing::RingIsSound;
using testing::Texts;
using Items = std::vector<std::string>;

// The last character differs, so a text cut one place too late would show a y.
const std::string Long81 = std::string(80, 'x') + "y";
const std::string Cut80 = std::string(80, 'x');

// Builds the list with Append, checking the ring after every step.
void Fill(MenuList& list, const Items& items) {
  // A failed ASSERT leaves only this function, and the calling test goes on with a part-filled
  // list.
  for (const std::string& item : items) {
    list.Append(item);
    ASSERT_TRUE(RingIsSound(list)) << "after Append " << item;
  }
}

struct EditCase {
  const char* name;
  Items before;
  // Runs once on the filled list; what it does is judged only by the state it leaves.
  std::function<void(MenuList&)> edit;
  Items after;
};

// Defined above EditCases because the table copies them while it is being built, and globals in
// one source file are initialised in order.
const Items ABC = {"A", "B", "C"};
const Items ABCD = {"A", "B", "C", "D"};

// InsertAt treats a position outside 1 to Count as an append, while DeleteAt and MoveItem ignore
// one. The second argument of MoveItem is the place the item ends up in: moving 1 to 3 in A B C D
// gives B C A D.
const std::vector<EditCase> EditCases = {
    {"insert at 1 goes first", ABC, [](MenuList& l) { l.InsertAt(1, "t"); }, {"t", "A", "B", "C"}},
    {"insert at 3 goes before C", ABC, [](MenuList& l) { l.InsertAt(3, "t"); }, {"A", "B", "t", "C"}},
    {"insert at Count+1 appends", ABC, [](MenuList& l) { l.InsertAt(4, "t"); }, {"A", "B", "C", "t"}},
    {"insert at 0 appends", ABC, [](MenuList& l) { l.InsertAt(0, "t"); }, {"A", "B", "C", "t"}},
    {"insert at 255 appends", ABC, [](MenuList& l) { l.InsertAt(255, "t"); }, {"A", "B", "C", "t"}},
    {"insert into an empty list", {}, [](MenuList& l) { l.InsertAt(1, "t"); }, {"t"}},
    {"insert at 1 on one item", {"A"}, [](MenuList& l) { l.InsertAt(1, "t"); }, {"t", "A"}},
    {"insert at 2 on one item", {"A"}, [](MenuList& l) { l.InsertAt(2, "t"); }, {"A", "t"}},
    {"delete 1 moves Head on", ABC, [](MenuList& l) { l.DeleteAt(1); }, {"B", "C"}},
    {"delete 2", ABC, [](MenuList& l) { l.DeleteAt(2); }, {"A", "C"}},
    {"delete 3 moves Tail back", ABC, [](MenuList& l) { l.DeleteAt(3); }, {"A", "B"}},
    {"delete 0 does nothing", ABC, [](MenuList& l) { l.DeleteAt(0); }, ABC},
    {"delete Count+1 does nothing", ABC, [](MenuList& l) { l.DeleteAt(4); }, ABC},
    {"delete the only item", {"A"}, [](MenuList& l) { l.DeleteAt(1); }, {}},
    {"delete on an empty list", {}, [](MenuList& l) { l.DeleteAt(1); }, {}},
    {"delete all from the front",
     ABC,
     [](MenuList& l) {
       // Deletes position 1 each time, since the items behind it move up.
       for (int i = 0; i < 3; ++i) l.DeleteAt(1);
     },
     {}},
    {"move 1 to 3", ABCD, [](MenuList& l) { l.MoveItem(1, 3); }, {"B", "C", "A", "D"}},
    {"move 1 to 4", ABCD, [](MenuList& l) { l.MoveItem(1, 4); }, {"B", "C", "D", "A"}},
    {"move 4 to 1", ABCD, [](MenuList& l) { l.MoveItem(4, 1); }, {"D", "A", "B", "C"}},
    {"move 3 to 2", ABCD, [](MenuList& l) { l.MoveItem(3, 2); }, {"A", "C", "B", "D"}},
    {"move onto itself", ABCD, [](MenuList& l) { l.MoveItem(2, 2); }, ABCD},
    {"move the last onto itself", ABCD, [](MenuList& l) { l.MoveItem(4, 4); }, ABCD},
    {"move to Count+1 does nothing", ABCD, [](MenuList& l) { l.MoveItem(2, 5); }, ABCD},
    {"move from 0 does nothing", ABCD, [](MenuList& l) { l.MoveItem(0, 1); }, ABCD},
    {"move to 0 does nothing", ABCD, [](MenuList& l) { l.MoveItem(1, 0); }, ABCD},
    {"move 1 to 3 on A B C", ABC, [](MenuList& l) { l.MoveItem(1, 3); }, {"B", "C", "A"}},
    {"move on one item", {"A"}, [](MenuList& l) { l.MoveItem(1, 1); }, {"A"}},
    {"append cuts to 80", {}, [](MenuList& l) { l.Append(Long81); }, {Cut80}},
    {"insert cuts to 80", ABC, [](MenuList& l) { l.InsertAt(2, Long81 + Long81); }, {"A", Cut80, "B", "C"}},
    {"a moved 80-character text stays whole", {Cut80, "B"}, [](MenuList& l) { l.MoveItem(1, 2); }, {"B", Cut80}},
    {"clear", ABCD, [](MenuList& l) { l.Clear(); }, {}},
    {"clear then append",
     ABC,
     [](MenuList& l) {
       // The append that follows has no new Init, so Clear must leave a list that can be filled
       // again.
       l.Clear();
       l.Append("n");
     },
     {"n"}},
};

TEST(MenuListEdits, KeepTheRingThroughEveryCase) {
  for (const EditCase& c : EditCases) {
    SCOPED_TRACE(c.name);
    MenuList list;
    list.Init(2);
    ASSERT_TRUE(RingIsSound(list));
    Fill(list, c.before);
    c.edit(list);
    // Fatal, because the order and the ends mean nothing once the ring is broken.
    ASSERT_TRUE(RingIsSound(list));
    EXPECT_EQ(Texts(list), c.after);
    EXPECT_EQ(list.Count, c.after.size());
    // An empty vector has no front or back to compare with.
    if (!c.after.empty()) {
      EXPECT_EQ(list.Head->Text.View(), c.after.front());
      EXPECT_EQ(list.Tail->Text.View(), c.after.back());
    }
    // Reads each item by position as well, a second way to the same order; the vector counts from
    // 0 and GetAt from 1.
    for (std::size_t i = 0; i < c.after.size(); ++i)
      EXPECT_EQ(list.GetAt(static_cast<std::uint8_t>(i + 1)).View(), c.after[i]) << "GetAt " << i + 1;
  }
}

TEST(MenuListEdits, InsertAtOneMakesTheNewNodeHead) {
  MenuList list;
  list.Init(2);
  Fill(list, ABC);
  MenuListNode* oldTail = list.Tail;
  list.InsertAt(1, "t");
  EXPECT_EQ(list.Head->Text, "t");
  EXPECT_EQ(list.Tail, oldTail) << "Tail does not change";
  // Closes the ring: the old last node has to point at the new first one.
  EXPECT_EQ(list.Tail->Next, list.Head);
}

TEST(MenuListEdits, DeleteAtOneLinksTailToTheNewHead) {
  MenuList list;
  list.Init(2);
  Fill(list, ABC);
  list.DeleteAt(1);
  EXPECT_EQ(list.Head->Text, "B");
  // C pointed at A, which is gone, so this link has to be set anew or it would lead to a deleted
  // node.
  EXPECT_EQ(list.Tail->Next->Text, "B") << "the Next of C is B";
}

TEST(MenuListEdits, SingleNodePointsAtItself) {
  MenuList list;
  list.Init(2);
  list.Append("A");
  EXPECT_EQ(list.Head, list.Tail);
  EXPECT_EQ(list.Head->Next, list.Head);
  EXPECT_EQ(list.Head->Prev, list.Head);
}

TEST(MenuListEdits, LeaveTheHighlightAloneButClearResetsItsIndex) {
  MenuList list;
  list.Init(2);
  Fill(list, ABCD);
  list.Current = list.Head->Next;
  list.CurrentIndex = 2;
  // The three edits give t A B C D, then t A B C, then A B t C. B stands at 3 for a while, yet the
  // index stays 2, so the list does not follow the highlighted item.
  list.InsertAt(1, "t");
  list.DeleteAt(5);
  list.MoveItem(1, 3);
  EXPECT_EQ(list.CurrentIndex, 2);
  EXPECT_EQ(list.Current->Text, "B");
  list.Clear();
  EXPECT_EQ(list.CurrentIndex, 0);
}

TEST(MenuListEdits, InitAndDone) {
  MenuList list;
  list.Init(7);
  EXPECT_EQ(list.TopRow, 7);
  EXPECT_EQ(list.ExitKey, 1);
  EXPECT_EQ(list.GetExitKey(), 1);
  EXPECT_EQ(list.CurrentIndex, 0);
  EXPECT_EQ(list.Current, nullptr);
  Fill(list, ABCD);
  list.Done();
  // The ring check also has to hold for a list with no nodes.
  EXPECT_TRUE(RingIsSound(list));
  EXPECT_EQ(list.Count, 0);
  list.Done();  // on an empty list: nothing to release
  EXPECT_EQ(list.Head, nullptr);
}

TEST(MenuListEdits, GetAtOutsideTheListIsEmpty) {
  MenuList list;
  list.Init(2);
  EXPECT_TRUE(list.GetAt(1).Empty());
  Fill(list, ABC);
  EXPECT_TRUE(list.GetAt(0).Empty());
  EXPECT_TRUE(list.GetAt(4).Empty());
}

TEST(MenuListEdits, TextsAreCopies) {
  MenuList list;
  list.Init(2);
  std::string text = "original";
  list.Append(text);
  // Changes the caller's string after the append; the list has to keep the text it was given.
  text[0] = 'X';
  EXPECT_EQ(list.GetAt(1), "original");
}

}  // namespace
}  // namespace tolvik
