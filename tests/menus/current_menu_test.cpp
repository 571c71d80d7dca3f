/*
 * Checks that CurrentMenu's table of entries and its list of texts stay in step through each kind
 * of change. A row of a change table pairs one call with the letters it should leave; ExpectEach
 * refills the menu, makes the call, and Letters reads the table back while comparing it with the
 * list. Positions count from 1, and one outside the menu has to change nothing.
 */
#include "menus/current_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace tolvik {
namespace {

struct Change {
  const char* what;
  std::function<void(CurrentMenu&)> apply;
  const char* after;  // the letters that the change leaves
};

// A menu of one-letter entries: "ABC" is A, B and C.
class CurrentMenuTest : public ::testing::Test {
 protected:
  static MenuEntry Letter(char c) {
    MenuEntry entry;
    entry.Description = std::string(1, c);
    entry.Command = std::string(1, c);  // a second field, to see whole records move
    return entry;
  }

  // Builds the menu with Clear and Insert themselves, so a fault in either shows up in the other
  // tests too. Inserting at EntryCount + 1 appends: the third letter goes to position 3.
  void Fill(std::string_view letters) {
    menu.Clear();
    for (char c : letters) menu.Insert(static_cast<std::uint8_t>(menu.EntryCount + 1), Letter(c));
  }

  // The letters of the table, checking on the way that every list item is
  // its entry's description and every record kept its own fields.
  std::string Letters() const {
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_EQ(menu.List.Count, menu.EntryCount) << "the list and the table are out of step";
    std::string letters;
    for (std::uint8_t i = 1; i <= menu.EntryCount; ++i) {
      const MenuEntry& entry = menu.EntryTable[i];
      EXPECT_EQ(menu.List.GetAt(i).Str(), entry.Description.Str()) << "item " << int{i};
      EXPECT_EQ(entry.Command.Str(), entry.Description.Str()) << "entry " << int{i};
      letters += entry.Description.Str();
    }
    return letters;
  }

  // Each change on a fresh menu of the letters before.
  void ExpectEach(std::string_view before, std::initializer_list<Change> changes) {
    for (const Change& change : changes) {
      SCOPED_TRACE(change.what);
      // Refilling before each change keeps the cases independent, so their order does not matter.
      Fill(before);
      change.apply(menu);
      EXPECT_EQ(Letters(), change.after);
    }
  }

  CurrentMenu menu;
};

TEST_F(CurrentMenuTest, EveryChangeKeepsTheListInStep) {
  // The second position of Move is where the entry ends up: Move(2, 4) makes ACDBE, with B fourth,
  // and Move(4, 2) makes ADBCE, with D second.
  ExpectEach("ABCDE", {
                          {"insert first", [](CurrentMenu& m) { m.Insert(1, Letter('X')); }, "XABCDE"},
                          {"insert in the middle", [](CurrentMenu& m) { m.Insert(3, Letter('X')); }, "ABXCDE"},
                          {"insert behind the last", [](CurrentMenu& m) { m.Insert(6, Letter('X')); }, "ABCDEX"},
                          {"remove first", [](CurrentMenu& m) { m.Remove(1); }, "BCDE"},
                          {"remove last", [](CurrentMenu& m) { m.Remove(5); }, "ABCD"},
                          {"replace first", [](CurrentMenu& m) { m.Replace(1, Letter('X')); }, "XBCDE"},
                          {"replace last", [](CurrentMenu& m) { m.Replace(5, Letter('X')); }, "ABCDX"},
                          {"move forward", [](CurrentMenu& m) { m.Move(2, 4); }, "ACDBE"},
                          {"move back", [](CurrentMenu& m) { m.Move(4, 2); }, "ADBCE"},
                          {"move last to first", [](CurrentMenu& m) { m.Move(5, 1); }, "EABCD"},
                          {"move onto itself", [](CurrentMenu& m) { m.Move(3, 3); }, "ABCDE"},
                          {"clear", [](CurrentMenu& m) { m.Clear(); }, ""},
                      });
}

TEST_F(CurrentMenuTest, PositionsOutsideTheMenuChangeNothing) {
  // Insert accepts one position more than the others: with three entries 4 would append, so 5 is
  // the first it ignores, while 4 is already outside for Remove, Replace and both ends of Move.
  ExpectEach("ABC", {
                        {"insert two behind the last", [](CurrentMenu& m) { m.Insert(5, Letter('X')); }, "ABC"},
                        {"insert at 0", [](CurrentMenu& m) { m.Insert(0, Letter('X')); }, "ABC"},
                        {"remove 0", [](CurrentMenu& m) { m.Remove(0); }, "ABC"},
                        {"remove behind the last", [](CurrentMenu& m) { m.Remove(4); }, "ABC"},
                        {"replace behind the last", [](CurrentMenu& m) { m.Replace(4, Letter('X')); }, "ABC"},
                        {"move from behind the last", [](CurrentMenu& m) { m.Move(4, 1); }, "ABC"},
                        {"move to behind the last", [](CurrentMenu& m) { m.Move(1, 4); }, "ABC"},
                    });
}

TEST_F(CurrentMenuTest, AFullTableTakesNoMoreEntries) {
  Fill("ABCDEFGHIJKLMNOPQRSTUVWX");
  // The 24 letters have to fill the table exactly. With a slot still free, the calls below would
  // add an entry and prove nothing about the limit.
  ASSERT_EQ(menu.EntryCount, MaxEntries);
  menu.Insert(1, Letter('Y'));
  menu.Insert(MaxEntries + 1, Letter('Y'));
  menu.AppendRead([](MenuEntry& entry) { entry = Letter('Y'); });
  EXPECT_EQ(Letters(), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

}  // namespace
}  // namespace tolvik
