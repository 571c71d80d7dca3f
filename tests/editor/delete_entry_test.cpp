/*
 * Exercises DeleteEntry, which asks one yes-or-no question and then closes the gap in the table
 * and the list together. The tests push the answering key, run the dialog on a known menu and
 * check both structures and the files around them. A menu file may go only when the deleted entry
 * is a submenu with a bare file name, so files that must survive are placed beside the entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/entry_dialogs.h"
#include "editor_fixture.h"
#include "menus/menu_state.h"

namespace tolvik {
namespace {

using testing::Bytes;
using testing::CommandEntry;
using testing::EditorTest;
using testing::Play;
using testing::RunUntilHalt;
using testing::SubmenuEntry;

// The number in the text is the entry's position, so this fits only the tests that delete entry 2.
constexpr const char* Question2 = "Do you really want to delete menu entry number 2? (Y/N):";

struct KeepCase {
  KeyEvent key;
  const char* why;
};

class DeleteEntryKeeps : public EditorTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(DeleteEntryKeeps, OnNoOrEsc) {
  SetMenu({CommandEntry("Alpha"), SubmenuEntry("Games", "GAMES.MNU"), CommandEntry("Zeta")});
  // Entry 2 is a submenu with a file on disk, so a refusal has both a record and a file to
  // preserve.
  dir.Write("GAMES.MNU", "");
  const std::vector<std::string> before = TableBytes();
  machine.host.Push(GetParam().key);
  DeleteEntry(con, menus, 2);
  EXPECT_EQ(menu.EntryCount, 3) << GetParam().why;
  EXPECT_EQ(TableBytes(), before) << GetParam().why;
  EXPECT_EQ(Letters(), "AGZ") << GetParam().why;
  EXPECT_TRUE(dir.Exists("GAMES.MNU")) << GetParam().why;
  // N and ESC are valid answers, unlike the keys that beep in a later test.
  EXPECT_EQ(machine.host.Beeps(), 0) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Keys, DeleteEntryKeeps,
                         ::testing::Values(KeepCase{CharKey('N'), "N"}, KeepCase{CharKey('n'), "lower-case n"},
                                           KeepCase{EscKey(), "ESC"}));

using DeleteEntryTest = EditorTest;

TEST_F(DeleteEntryTest, YesDeletesACommandEntryAndTouchesNoFile) {
  SetLetterMenu("ABC");
  // Saved before the call because entry 3 moves into slot 2. Its reserved bytes are filled with
  // 'C', so a move that copied only the named fields would be caught.
  const std::string c = Bytes(menu.EntryTable[3]);
  // The file is named after the command entry being deleted and must stay, as only submenu entries
  // own a menu file.
  dir.Write("B.MNU", "x");
  machine.host.Push(CharKey('y'));
  DeleteEntry(con, menus, 2);
  EXPECT_EQ(menu.EntryCount, 2);
  EXPECT_EQ(Letters(), "AC");
  EXPECT_EQ(Bytes(menu.EntryTable[2]), c) << "the entries behind move up whole";
  EXPECT_TRUE(dir.Exists("B.MNU"));
  EXPECT_EQ(machine.Row(1), Question2);
  EXPECT_EQ(machine.Row(2), "");
}

TEST_F(DeleteEntryTest, OtherKeysBeepAndTheQuestionIsWrittenOverItself) {
  SetLetterMenu("ABC");
  // F1 arrives as 0 and then its scan code, two keys that are not allowed.
  machine.host.Push({CharKey('x'), FKey(1), EnterKey(), CharKey('Y')});
  DeleteEntry(con, menus, 2);
  // x gives one beep, F1 two (its 0 and its scan code) and Enter one, which makes four; Y is
  // accepted silently.
  EXPECT_EQ(machine.host.Beeps(), 4);
  EXPECT_EQ(Letters(), "AC");
  const std::vector<TextScreen>& waits = machine.host.Snapshots();
  ASSERT_EQ(waits.size(), 4u) << "the scan code of F1 is read without a wait";
  for (const TextScreen& screen : waits) {
    EXPECT_EQ(screen.RowText(1), Question2);
    EXPECT_EQ(screen.RowText(2), "") << "nothing is echoed and no line is added";
    EXPECT_EQ(screen.CursorCol, static_cast<int>(std::string(Question2).size()) + 2);
    EXPECT_EQ(screen.CursorRow, 1);
  }
}

TEST_F(DeleteEntryTest, ASubmenuLosesItsOwnMenuFileOnly) {
  SetMenu({SubmenuEntry("Games", "GAMES.MNU"), CommandEntry("Zeta")});
  dir.Write("GAMES.MNU", std::string(512, '\0'));
  dir.Write("CARDS.MNU", "");  // a submenu of the submenu
  machine.host.Push(CharKey('Y'));
  DeleteEntry(con, menus, 1);
  EXPECT_EQ(Letters(), "Z") << "deleting entry 1 moves every other entry up";
  EXPECT_FALSE(dir.Exists("GAMES.MNU"));
  EXPECT_TRUE(dir.Exists("CARDS.MNU"));
}

TEST_F(DeleteEntryTest, TheOnlyEntryLeavesAnEmptyMenu) {
  SetLetterMenu("A");
  machine.host.Push(CharKey('y'));
  DeleteEntry(con, menus, 1);
  EXPECT_EQ(menu.EntryCount, 0);
  // The list keeps its own count, so it is checked apart from EntryCount.
  EXPECT_EQ(menu.List.Count, 0);
}

TEST_F(DeleteEntryTest, TheLastEntryLeavesTheOthersInPlace) {
  SetLetterMenu("ABC");
  const std::vector<std::string> before = TableBytes();
  machine.host.Push(CharKey('y'));
  DeleteEntry(con, menus, 3);
  // With nothing behind the deleted entry, the first two records must match their old bytes
  // exactly.
  EXPECT_EQ(TableBytes(), std::vector<std::string>(before.begin(), before.begin() + 2));
  EXPECT_EQ(Letters(), "AB");
}

// A menu file made elsewhere could name any file: an entry whose name is not
// bare goes after the usual question, and no file is erased.
TEST_F(DeleteEntryTest, ANameThatIsNotBareDeletesTheEntryAndErasesNoFile) {
  // The last component of the scratch path, "x" for "/tmp/x", lets the first name below climb out
  // of the directory and come back to the same KEEP.MNU.
  const std::string base = dir.Path().substr(dir.Path().rfind('/') + 1);
  // All three names lead to KEEP.MNU if a path is followed or a trailing control character is
  // dropped. The explicit length 9 keeps the zero character, which a plain literal would lose.
  for (const std::string& name :
       {"..\\" + base + "\\KEEP.MNU", std::string("KEEP.MNU\0", 9), std::string("KEEP.MNU\r")}) {
    SCOPED_TRACE(name);
    dir.Write("KEEP.MNU", "precious");
    // The menu is rebuilt in each round because the previous one deleted entry 2.
    SetMenu({CommandEntry("Alpha"), SubmenuEntry("Games", name)});
    machine.host.Push(CharKey('y'));
    DeleteEntry(con, menus, 2);
    EXPECT_EQ(dir.Read("KEEP.MNU"), "precious");
    EXPECT_EQ(menu.EntryCount, 1);
    EXPECT_EQ(Letters(), "A");
    EXPECT_EQ(machine.Row(1), "Do you really want to delete menu entry number 2? (Y/N):");
  }
}

}  // namespace
}  // namespace tolvik
