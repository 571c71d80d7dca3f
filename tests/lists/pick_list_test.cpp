/*
 * Runs MenuList's key loop on a headless PC: a test appends items, queues key events, calls Select
 * and then compares the saved screens, the beeps and the list's own fields. The host saves one
 * snapshot per wait for a key, so snapshot 0 is the first drawing and snapshot n the screen after
 * n keys. A queue of keys has to end with Enter, Esc or a function key, because those end Select.
 * The FindPrefix test skips Select and sets the list's position by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/menu_list.h"
#include "screen/console.h"
#include "support/headless_pc.h"

namespace tolvik {
namespace {

using testing::HeadlessPc;
using Items = std::vector<std::string>;

// MakeAttr takes the foreground first, then the background: 14 on 4 is yellow on red.
constexpr std::uint8_t Normal = MakeAttr(15, 0);
constexpr std::uint8_t Highlight = MakeAttr(14, 4);
// What a cell carries when Select has not written it, including text put there by a plain Write
// beforehand.
constexpr std::uint8_t PowerOn = MakeAttr(7, 0);

const Items ABC = {"Alpha", "Beta", "Gamma"};

// The pick list as the menu screen sets it up: item 1 on row 2.
class PickList : public ::testing::Test {
 protected:
  void SetUp() override { list.Init(2); }
  void Fill(const Items& items) {
    for (const std::string& item : items) list.Append(item);
  }
  // Adds the keys behind any already queued and runs Select to its end. The result is the number
  // of the item highlighted last, or 0 for an empty list.
  std::uint8_t Pick(std::uint8_t start, std::initializer_list<KeyEvent> keys) {
    machine.host.Push(keys);
    return list.Select(con, start, chosen);
  }
  // The screen as it stood at wait number `wait`, counted from 0. at() throws if Select read fewer
  // keys than the test expects, which fails the test instead of reading past the end.
  const TextScreen& Shot(std::size_t wait) const { return machine.host.Snapshots().at(wait); }

  HeadlessPc machine;
  // Refers into machine, so machine has to stay declared above it.
  Console& con = machine.con;
  MenuList list;
  // Starts with a text so that a test can tell an output that Select emptied from one it did not
  // touch.
  PString<80> chosen{"left over"};
};

// Every item on its row from column 1, its cells in the normal colours or,
// for the highlighted one, yellow on red; the cursor on the highlighted row.
void ExpectDrawn(const TextScreen& screen, const Items& items, int highlighted, int topRow = 2) {
  for (int i = 1; i <= static_cast<int>(items.size()); ++i) {
    const std::string& item = items[static_cast<std::size_t>(i - 1)];
    // Item i stands on row topRow + i - 1: with the top row 2, item 3 is on row 4.
    const int row = topRow + i - 1;
    // Compares just the item's own length, since older text behind it on the row is allowed to
    // stay.
    EXPECT_EQ(screen.RowText(row).substr(0, item.size()), item) << "row " << row;
    const std::uint8_t want = i == highlighted ? Highlight : Normal;
    for (int col = 1; col <= static_cast<int>(item.size()); ++col)
      ASSERT_EQ(screen.At(col, row).Attr, want) << "item " << i << " column " << col;
  }
  EXPECT_EQ(screen.CursorCol, 1);
  EXPECT_EQ(screen.CursorRow, topRow + highlighted - 1);
}

TEST_F(PickList, FirstDrawingWritesOnlyTheTextsAndHighlightsTheStartItem) {
  con.GoToXY(1, 3);
  con.Write("..........");  // longer than "Beta": the rest of the row stays
  Fill(ABC);
  EXPECT_EQ(Pick(2, {EscKey()}), 2);
  const TextScreen& first = Shot(0);
  ExpectDrawn(first, ABC, 2);
  EXPECT_EQ(first.RowText(1), "");
  EXPECT_EQ(first.RowText(3), "Beta......");
  // Column 5 of row 3 is the first cell after "Beta" and column 6 of row 2 the first after
  // "Alpha"; a highlight or a colour that ran on past the text would show there.
  EXPECT_EQ(first.At(5, 3).Attr, PowerOn) << "no filling after the text";
  EXPECT_EQ(first.At(6, 2).Attr, PowerOn);
  EXPECT_EQ(first.RowText(5), "");
  EXPECT_EQ(list.GetExitKey(), 27);
  EXPECT_TRUE(chosen.Empty());
  EXPECT_TRUE(con.DirectVideo) << "back on the direct path after the highlighted item";
}

TEST_F(PickList, FirstDrawingFollowsTopRow) {
  // A second Init replaces the top row 2 from SetUp. It comes before Fill, while the list has no
  // items.
  list.Init(5);
  Fill(ABC);
  Pick(1, {EscKey()});
  ExpectDrawn(Shot(0), ABC, 1, 5);
  // Row 2 is where item 1 would stand if the first Init still counted.
  EXPECT_EQ(Shot(0).RowText(2), "");
}

TEST_F(PickList, EndingKeys) {
  struct Case {
    KeyEvent key;
    std::uint8_t exitKey;
    std::string chosen;
  };
  std::vector<Case> cases = {{EnterKey(), 1, "Beta"}, {EscKey(), 27, ""}};
  // The function keys report their scan codes: n = 1 gives 59 for F1 and n = 10 gives 68 for F10.
  for (int n = 1; n <= 10; ++n) cases.push_back({FKey(n), static_cast<std::uint8_t>(58 + n), ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.exitKey});
    // Down moves from item 1 to item 2 before the ending key, so the result, CurrentIndex and
    // Current have to follow the highlight and not the start number. A new PC for each case also
    // starts the beep and key counts afresh.
    HeadlessPc caseMachine{ExtendedKey(scan::Down), c.key};
    MenuList caseList;
    caseList.Init(2);
    for (const std::string& item : ABC) caseList.Append(item);
    PString<80> caseChosen("left over");
    EXPECT_EQ(caseList.Select(caseMachine.con, 1, caseChosen), 2);
    EXPECT_EQ(caseList.GetExitKey(), c.exitKey);
    EXPECT_EQ(caseChosen, c.chosen);
    EXPECT_EQ(caseList.CurrentIndex, 2);
    EXPECT_EQ(caseList.Current->Text, "Beta");
    EXPECT_EQ(caseMachine.host.KeysLeft(), 0u);
    EXPECT_EQ(caseMachine.host.Beeps(), 0);
  }
}

TEST_F(PickList, CursorKeys) {
  struct Case {
    const char* name;
    Items items;
    std::uint8_t start;
    std::uint8_t scanCode;
    int highlighted;
    bool directAfter;  // Up and Down write through the direct path, Home and End through the BIOS
  };
  const Items five = {"one", "two", "three", "four", "five"};
  const std::vector<Case> cases = {
      {"Up on item 1 goes to the last", five, 1, scan::Up, 5, true},
      {"Up", five, 3, scan::Up, 2, true},
      {"Down on the last goes to item 1", five, 5, scan::Down, 1, true},
      {"Down", five, 3, scan::Down, 4, true},
      {"Home", five, 4, scan::Home, 1, false},
      {"End", five, 2, scan::End, 5, false},
      {"start 0 counts as 1", five, 0, scan::Down, 2, true},
      {"Up on one item", {"only"}, 1, scan::Up, 1, true},
      {"Down on one item", {"only"}, 1, scan::Down, 1, true},
      {"Home on one item", {"only"}, 1, scan::Home, 1, false},
      {"End on one item", {"only"}, 1, scan::End, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessPc caseMachine{ExtendedKey(c.scanCode), EscKey()};
    MenuList caseList;
    caseList.Init(2);
    for (const std::string& item : c.items) caseList.Append(item);
    PString<80> caseChosen;
    EXPECT_EQ(caseList.Select(caseMachine.con, c.start, caseChosen), c.highlighted);
    // Snapshot 1 is taken after the cursor key has been drawn and before Esc is read.
    ExpectDrawn(caseMachine.host.Snapshots().at(1), c.items, c.highlighted);
    EXPECT_EQ(caseMachine.con.DirectVideo, c.directAfter);
    EXPECT_EQ(caseMachine.host.Beeps(), 0);
  }
}

TEST_F(PickList, StartIndexZeroHighlightsItemOne) {
  Fill(ABC);
  // Enter comes at once, so the 0 has to become 1 before the first drawing, or there would be no
  // current item to return.
  EXPECT_EQ(Pick(0, {EnterKey()}), 1);
  ExpectDrawn(Shot(0), ABC, 1);
  EXPECT_EQ(chosen, "Alpha");
  EXPECT_EQ(list.CurrentIndex, 1);
}

// A host that, while the program waits for a key, paints every cell over,
// so the next snapshot shows exactly the cells written since.
class PaintingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  // No item in the test uses this character with these colours, so a cell that still equals Paint
  // has not been written.
  static constexpr Cell Paint{'#', MakeAttr(2, 1)};
  KeyEvent WaitKey(const TextScreen& screen) override {
    // The base call comes first because it saves the snapshot; painting before it would wipe out
    // the drawing that the snapshot is meant to keep.
    const KeyEvent key = HeadlessHost::WaitKey(screen);
    for (int row = 1; row <= ScreenRows; ++row)
      for (int col = 1; col <= ScreenCols; ++col) memory->At(col, row) = Paint;
    return key;
  }
  // Not owned. It can be set only once the Pc exists, since the Pc is built over this host, and it
  // must be set before the first WaitKey, which writes through it.
  TextScreen* memory = nullptr;  // the screen memory of the PC over this host
};

TEST(PickListRedraw, WritesOnlyTheOldAndTheNewRow) {
  struct Case {
    const char* name;
    KeyEvent key;
    // These are screen rows, not item numbers. The start item 2 is on row 3 with the top row 2, so
    // Down leads to row 4, the digit 4 to row 5 and End, with five items, to row 6.
    int oldRow;
    int newRow;
  };
  const std::vector<Case> cases = {
      {"Down", ExtendedKey(scan::Down), 3, 4}, {"Up", ExtendedKey(scan::Up), 3, 2},
      {"End", ExtendedKey(scan::End), 3, 6},   {"Home", ExtendedKey(scan::Home), 3, 2},
      {"digit", CharKey('4'), 3, 5},           {"digit on the highlighted item", CharKey('2'), 3, 3},
  };
  const Items items = {"1 A", "2 B", "3 C", "4 D", "5 E"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintingHost host{c.key, EscKey()};
    Pc pc(host);
    host.memory = &pc.Screen();
    Console con(pc);
    MenuList list;
    list.Init(2);
    for (const std::string& item : items) list.Append(item);
    PString<80> chosen;
    list.Select(con, 2, chosen);
    // Snapshot 0 was saved before the painting. Snapshot 1 holds the paint plus what the one key
    // drew over it.
    const TextScreen& after = host.Snapshots().at(1);
    for (int row = 1; row <= ScreenRows; ++row) {
      for (int col = 1; col <= ScreenCols; ++col) {
        // Each item is three characters long, so columns 1 to 3 of the old and new rows are the
        // only cells that may differ from the paint. The loops go over the whole screen to catch a
        // stray write anywhere.
        const bool written = (row == c.oldRow || row == c.newRow) && col <= 3;
        if (!written) {
          ASSERT_EQ(after.At(col, row), PaintingHost::Paint) << "row " << row << " column " << col;
        }
      }
    }
    const std::string oldText = items[static_cast<std::size_t>(c.oldRow - 2)];
    const std::string newText = items[static_cast<std::size_t>(c.newRow - 2)];
    EXPECT_EQ(after.RowText(c.newRow).substr(0, 3), newText);
    EXPECT_EQ(after.RowText(c.oldRow).substr(0, 3), c.oldRow == c.newRow ? newText : oldText);
    EXPECT_EQ(after.At(1, c.newRow).Attr, Highlight);
    // A digit that finds the highlighted item again leaves old and new on the same row, which then
    // has the highlight colours, so the check for normal colours applies only when the rows
    // differ.
    if (c.oldRow != c.newRow) {
      EXPECT_EQ(after.At(1, c.oldRow).Attr, Normal);
    }
    EXPECT_EQ(after.CursorRow, c.newRow);
    EXPECT_EQ(after.CursorCol, 1);
  }
}

TEST_F(PickList, DigitsUpToTenItemsStartAFreshSearchEachTime) {
  const Items items = {"1 first", "2 second", "3 third"};
  Fill(items);
  EXPECT_EQ(Pick(1, {CharKey('2'), CharKey('2'), CharKey('9'), CharKey('1'), EscKey()}), 1);
  ExpectDrawn(Shot(1), items, 2);
  ExpectDrawn(Shot(2), items, 2);  // the search begins with the highlighted item
  ExpectDrawn(Shot(3), items, 2);  // 9 matches nothing: the one beep
  // The count covers all five keys, so it also shows that the digits with a match did not beep.
  EXPECT_EQ(machine.host.Beeps(), 1);
  ExpectDrawn(Shot(4), items, 1);  // "1", not "21": the buffer was emptied
  EXPECT_TRUE(con.DirectVideo) << "back on the direct path after a found item";
}

// With more than ten items Select collects digits over several keys, so 1 followed by 2 searches
// for "12".
class TwelveItems : public PickList {
 protected:
  void SetUp() override {
    PickList::SetUp();
    // Each item begins with its own number. The prefix "1" therefore fits items 1, 10, 11 and 12,
    // and where the search starts decides which of them is found.
    for (int n = 1; n <= 12; ++n) items.push_back(std::to_string(n) + " item");
    Fill(items);
  }
  Items items;
};

TEST_F(TwelveItems, DigitsAddUpToANumber) {
  Pick(1, {CharKey('1'), CharKey('2'), CharKey('3'), CharKey('1'), CharKey('0'), EscKey()});
  ExpectDrawn(Shot(1), items, 1);   // "1": item 1 already begins with it
  ExpectDrawn(Shot(2), items, 12);  // "12"
  ExpectDrawn(Shot(3), items, 12);  // "123" matches nothing: the one beep
  ExpectDrawn(Shot(4), items, 12);  // a fresh "1": item 12 begins with it
  // The search starts at item 12, wraps to item 1, which does not begin with "10", and goes on
  // down to item 10.
  ExpectDrawn(Shot(5), items, 10);  // "10"
  EXPECT_EQ(list.CurrentIndex, 10);
  EXPECT_EQ(machine.host.Beeps(), 1);
}

TEST_F(TwelveItems, BeepingKeysKeepTheBuffer) {
  Pick(1, {CharKey('1'), CharKey('x'), CharKey('2'), EscKey()});
  ExpectDrawn(Shot(3), items, 12);  // "12": the beeping x kept the buffer
  EXPECT_EQ(machine.host.Beeps(), 1);
}

TEST_F(TwelveItems, CursorKeysEmptyTheBuffer) {
  // If Home kept the 1, the following 2 would search for "12" and highlight item 12.
  Pick(1, {CharKey('1'), ExtendedKey(scan::Home), CharKey('2'), EscKey()});
  ExpectDrawn(Shot(3), items, 2);  // after Home, 2 is a fresh search
}

TEST_F(PickList, OtherKeysBeepAndChangeNothing) {
  Fill(ABC);
  // Select beeps at letters too, although FindPrefix by itself would match "a" with "Alpha": from
  // the keyboard only digits start a search.
  const std::vector<KeyEvent> keys = {
      CharKey('a'),
      CharKey('Z'),
      CharKey(' '),
      TabKey(),
      BackspaceKey(),
      ExtendedKey(scan::PgUp),
      ExtendedKey(scan::PgDn),
      ExtendedKey(scan::Left),
      ExtendedKey(scan::Right),
      ExtendedKey(scan::Ins),
      ExtendedKey(scan::Del),
      ExtendedKey(scan::ShiftF1),
      ExtendedKey(scan::AltF1 + 9),
  };
  // These keys are queued first; Pick then puts Esc behind them, so the loop works through the
  // whole table before it ends.
  for (const KeyEvent& key : keys) machine.host.Push(key);
  EXPECT_EQ(Pick(2, {EscKey()}), 2);
  EXPECT_EQ(machine.host.Beeps(), static_cast<int>(keys.size()));
  const auto& shots = machine.host.Snapshots();
  // Each later screen has to equal the first one cell for cell, and the cursor has to stay on row
  // 3, where item 2 stands.
  for (std::size_t i = 1; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    for (int row = 1; row <= ScreenRows; ++row)
      for (int col = 1; col <= ScreenCols; ++col) ASSERT_EQ(shots[i].At(col, row), shots[0].At(col, row));
    EXPECT_EQ(shots[i].CursorRow, 3);
  }
}

TEST_F(PickList, EmptyListReturnsAtOnce) {
  // Taken before the call, because an unchanged Generation afterwards is the sign that Select did
  // not draw.
  const std::uint64_t before = machine.Screen().Generation;
  EXPECT_EQ(Pick(1, {}), 0);
  EXPECT_EQ(list.GetExitKey(), 27);
  EXPECT_TRUE(chosen.Empty());
  EXPECT_TRUE(machine.host.Snapshots().empty()) << "no key was read";
  EXPECT_EQ(machine.Screen().Generation, before) << "nothing was drawn";
}

// 24 items from row 2 fill the screen to its bottom row; a full 80-character
// item there reaches the bottom-right cell, yet nothing may scroll.
TEST_F(PickList, FullWidthItemOnTheBottomRowDoesNotScroll) {
  Items items;
  // 23 short items and the wide one make 24, which take up rows 2 to 25.
  for (int n = 1; n <= 23; ++n) items.push_back("item " + std::to_string(n));
  // The last character differs from the dashes, so a row that moved or lost its end would show at
  // column 80.
  items.push_back(std::string(79, '-') + "!");
  Fill(items);
  // Drawn highlighted through the BIOS first, then plain through the direct
  // path, then highlighted by End through the BIOS and by Up from item 1
  // through the direct path.
  Pick(24, {ExtendedKey(scan::Up), ExtendedKey(scan::End), ExtendedKey(scan::Home), ExtendedKey(scan::Up), EscKey()});
  ASSERT_EQ(machine.host.Snapshots().size(), 5u);
  // The highlight in each snapshot: the start at 24, Up to 23, End to 24, Home to 1, and Up from
  // item 1 wraps to 24 again.
  const std::vector<int> highlighted = {24, 23, 24, 1, 24};
  for (std::size_t i = 0; i < highlighted.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectDrawn(Shot(i), items, highlighted[i]);
    EXPECT_EQ(Shot(i).RowText(1), "");
    EXPECT_EQ(Shot(i).At(80, 25).Ch, '!');
  }
  // The corner cell has to take the new colours in both states, not only keep its character.
  EXPECT_EQ(Shot(0).At(80, 25).Attr, Highlight);
  EXPECT_EQ(Shot(1).At(80, 25).Attr, Normal);
}

TEST_F(PickList, FullWidthItemAboveTheBottomRowIsWrittenPlainly) {
  const Items items = {std::string(80, '='), "next"};
  Fill(items);
  Pick(1, {ExtendedKey(scan::Down), EscKey()});
  ExpectDrawn(Shot(1), items, 2);
  // Row 4 is the first row below the two items. Text there would mean that writing 80 characters
  // had pushed the following item down.
  EXPECT_EQ(Shot(1).RowText(4), "");
}

TEST(FindPrefix, SearchesForwardFromTheHighlightIgnoringCase) {
  struct Case {
    const char* buffer;
    std::uint8_t from;
    bool found;
    std::uint8_t at;
  };
  // Each case gives the buffer, the start item, the result and the item afterwards. "a" from 3
  // wraps round from "Gamma" to "Alpha", "b" from 2 finds the start item itself, and "Alphabet"
  // fails because it is longer than "Alpha". A failed search leaves the position where it was.
  const std::vector<Case> cases = {
      {"be", 1, true, 2},        {"BETA", 1, true, 2}, {"alpha", 1, true, 1}, {"a", 3, true, 1}, {"g", 3, true, 3},
      {"Alphabet", 1, false, 1}, {"q", 2, false, 2},   {"[", 1, false, 1},    {"b", 2, true, 2},
  };
  HeadlessPc machine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buffer);
    MenuList list;
    list.Init(2);
    for (const char* item : {"Alpha", "beta", "Gamma"}) list.Append(item);
    // FindPrefix starts from Current and CurrentIndex, so both are set here to the same item: for
    // a start of 3, two steps along Next from Head.
    list.Current = list.Head;
    for (int i = 1; i < c.from; ++i) list.Current = list.Current->Next;
    list.CurrentIndex = c.from;
    EXPECT_EQ(list.FindPrefix(PString<80>(c.buffer)), c.found);
    EXPECT_EQ(list.CurrentIndex, c.at);
    // The node pointer and the number have to move together; this catches a search that updates
    // just one of them.
    EXPECT_EQ(list.Current->Text, list.GetAt(c.at).View());
  }
}

}  // namespace
}  // namespace tolvik
