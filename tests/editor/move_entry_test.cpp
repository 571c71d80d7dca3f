/*
 * Plays typed answers into MoveEntry and checks what becomes of the menu: the order of the
 * entries, the raw bytes of each record, the prompt rows and the beeps. SetLetterMenu gives the
 * entries one letter each, so an order reads as a string such as "ACDBE". The keys are queued with
 * Play before MoveEntry runs, because it takes its answer from that queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/entry_dialogs.h"
#include "editor_fixture.h"

namespace tolvik {
namespace {

using testing::EditorTest;
using testing::Play;

struct MoveCase {
  std::uint8_t from;
  std::string target;
  std::string order;
};

class MoveEntryCases : public EditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveEntryCases, MovesWholeRecordsAndListItems) {
  SetLetterMenu("ABCDE");
  // Filled before the move, because MoveEntry rearranges the table in place. The index is the
  // letter's own character code, so 'A' to 'E' use slots 65 to 69.
  std::vector<std::string> bytesByLetter(128);
  for (int i = 1; i <= 5; ++i)
    bytesByLetter[static_cast<unsigned char>('A' + i - 1)] = testing::Bytes(menu.EntryTable[i]);

  Play(machine.host, GetParam().target + "\n");
  MoveEntry(con, menus, GetParam().from);
  EXPECT_EQ(menu.EntryCount, 5);
  EXPECT_EQ(Letters(), GetParam().order);
  for (int i = 1; i <= 5; ++i) {
    // The order string counts from 0 and the table from 1: after moving 2 to 4, entry 4 is checked
    // against order[3], which is 'B'.
    EXPECT_EQ(testing::Bytes(menu.EntryTable[i]), bytesByLetter[static_cast<unsigned char>(GetParam().order[i - 1])])
        << "entry " << i << " is not the whole record";
  }
  EXPECT_EQ(machine.Row(1), "Where do you want to move menu entry number " + std::to_string(GetParam().from) + "?");
  EXPECT_EQ(machine.Row(2), "Specify a number between 1 and 5:" + GetParam().target);
  EXPECT_EQ(machine.host.Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveEntryCases,
                         ::testing::Values(MoveCase{2, "4", "ACDBE"},    // forward: 3 and 4 come one up
                                           MoveCase{4, "2", "ADBCE"},    // back: 2 and 3 go one down
                                           MoveCase{5, "1", "EABCD"},    // last to first
                                           MoveCase{1, "5", "BCDEA"},    // first to last
                                           MoveCase{3, "3", "ABCDE"}));  // in place

using MoveEntryTest = EditorTest;

TEST_F(MoveEntryTest, OneEntryAcceptsOnlyLineOne) {
  SetLetterMenu("A");
  // The 2 and the 0 each beep and ask again, so the accepted 1 stands on row 6, four rows below
  // the first try.
  Play(machine.host, "2\n0\n1\n");
  MoveEntry(con, menus, 1);
  EXPECT_EQ(Letters(), "A");
  EXPECT_EQ(machine.host.Beeps(), 2);
  EXPECT_EQ(machine.Row(2), "Specify a number between 1 and 1:2");
  EXPECT_EQ(machine.Row(6), "Specify a number between 1 and 1:1");
}

TEST_F(MoveEntryTest, RefusedLinesAskAgain) {
  SetLetterMenu("ABC");
  // Below the range, above it, not a number and empty give the four beeps; then 3 puts A last.
  Play(machine.host, "0\n4\nx\n\n3\n");
  MoveEntry(con, menus, 1);
  EXPECT_EQ(Letters(), "BCA");
  EXPECT_EQ(machine.host.Beeps(), 4);
}

TEST_F(MoveEntryTest, EscMovesNothing) {
  SetLetterMenu("ABC");
  const std::vector<std::string> before = TableBytes();
  // The 3 alone would be a valid target, so ESC has to discard an answer already typed.
  Play(machine.host, "3\x1b");
  MoveEntry(con, menus, 1);
  EXPECT_EQ(TableBytes(), before);
  EXPECT_EQ(Letters(), "ABC");
  EXPECT_EQ(machine.host.KeysLeft(), 0u);
}

}  // namespace
}  // namespace tolvik
