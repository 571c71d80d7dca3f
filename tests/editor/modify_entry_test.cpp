/*
 * Runs ModifyEntry on a menu whose second entry is not in stored form and checks which parts of
 * the record change. Each text field opens with the present value, so typed characters are added
 * to it and Backspaces must clear it first. Enter accepts what is there, and a field left empty
 * falls back to the old value. The answers reach the entry only when the dialog is finished, which
 * the ESC cases verify.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/entry_dialogs.h"
#include "editor_fixture.h"

namespace tolvik {
namespace {

using testing::Bytes;
using testing::CommandEntry;
using testing::EditorTest;
using testing::Play;
using testing::SubmenuEntry;

class ModifyEntryTest : public EditorTest {
 protected:
  // Entry 2 is a command entry as an older version or a hand could leave it:
  // a path not yet in stored form and a command in lower case.
  void SetUp() override {
    // The base version initialises the list and clears the table, so it has to run before SetMenu.
    EditorTest::SetUp();
    SetMenu(
        {CommandEntry("Alpha"), CommandEntry("Editor", 'C', "\\dos\\", "edit", true, "File"), CommandEntry("Zeta")});
  }
};

TEST_F(ModifyEntryTest, EnterAtEveryQuestionKeepsTheEntry) {
  const MenuEntry before = menu.EntryTable[2];
  // Four Enters accept the description, drive, path and command; y keeps the parameters on and the
  // last Enter accepts the prompt.
  Play(machine.host, "\n\n\n\ny\n");
  ModifyEntry(con, menus, 2);

  // Copying the old record keeps its reserved bytes in the comparison, so a dialog that rebuilt
  // the entry from zero would fail here.
  MenuEntry expected = before;
  expected.Path = "\\DOS";    // put back, then normalised
  expected.Command = "EDIT";  // put back, then upper-cased
  EXPECT_EQ(Bytes(menu.EntryTable[2]), Bytes(expected));
  EXPECT_EQ(menu.EntryCount, 3);
  EXPECT_EQ(Letters(), "AEZ");
  EXPECT_EQ(machine.host.Beeps(), 0);
  EXPECT_EQ(machine.host.KeysLeft(), 0u);

  // Each present value shows twice: on its own line, and as the answer's start.
  const char* const screen[] = {
      "Modify the entry number 2 of the current menu.",
      "Current menu entry description:",
      "Editor.",
      "New menu entry description (max. 80 characters):",
      "Editor.",
      "Current drive: C.",
      "New drive? C",
      "Current command path:",
      "\\dos\\.",
      "New path? Warning: do not include the drive letter!",
      "\\dos\\.",
      "Current command:",
      "edit.",
      "New command or program name:",
      "edit.",
      "Do you want to be able to specify parameters for this entry? (Y/N): Yes.",
      "Specify the prompt to be displayed when the user chooses this entry:",
      "File.",
  };
  // Rows count from 1 and the array from 0. Rows 3 and 5 show the description twice, first as
  // information and then as the editable field.
  for (int row = 1; row <= 18; ++row) EXPECT_EQ(machine.Row(row), screen[row - 1]) << "row " << row;
}

TEST_F(ModifyEntryTest, NewAnswersReplaceThePresentValues) {
  // Backspace empties each starting text before the new answer is typed.
  Play(machine.host, "\b\b\b\b\b\bNew\nd\b\b\b\b\bgames\\\n\b\b\b\bplay\nn");
  ModifyEntry(con, menus, 2);
  const MenuEntry& entry = menu.EntryTable[2];
  EXPECT_EQ(entry.Description.Str(), "New");
  EXPECT_EQ(entry.Drive, 'D');
  EXPECT_EQ(entry.Path.Str(), "\\GAMES");
  EXPECT_EQ(entry.Command.Str(), "PLAY");
  EXPECT_EQ(entry.AskParams, 0);
  EXPECT_EQ(entry.ParamPrompt.Str(), "File") << "switching parameters off keeps the old prompt";
  EXPECT_EQ(Letters(), "ANZ");
  EXPECT_EQ(machine.Row(16), "Do you want to be able to specify parameters for this entry? (Y/N): No.");
}

TEST_F(ModifyEntryTest, AnErasedAnswerGivesThePresentValueBack) {
  // The fields are emptied as above but confirmed with nothing typed; the lone Enter in between
  // keeps the drive.
  Play(machine.host, "\b\b\b\b\b\b\n\n\b\b\b\b\b\n\b\b\b\b\nn");
  ModifyEntry(con, menus, 2);
  EXPECT_EQ(menu.EntryTable[2].Description.Str(), "Editor");
  // The value given back still goes through the same conversion as a typed one, so "\dos\" ends as
  // "\DOS".
  EXPECT_EQ(menu.EntryTable[2].Path.Str(), "\\DOS");
  EXPECT_EQ(menu.EntryTable[2].Command.Str(), "EDIT");
}

TEST_F(ModifyEntryTest, YesNoYesKeepsTheOldPrompt) {
  // The script ends at n because the prompt question is skipped when parameters are declined.
  Play(machine.host, "\n\n\n\nn");
  ModifyEntry(con, menus, 2);
  EXPECT_EQ(menu.EntryTable[2].AskParams, 0);
  EXPECT_EQ(menu.EntryTable[2].ParamPrompt.Str(), "File");

  // The second run starts from the entry the first one left, so the old prompt can only come from
  // the record itself.
  Play(machine.host, "\n\n\n\ny\n");
  ModifyEntry(con, menus, 2);
  EXPECT_EQ(menu.EntryTable[2].AskParams, 1);
  EXPECT_EQ(menu.EntryTable[2].ParamPrompt.Str(), "File");
  EXPECT_EQ(machine.Row(18), "File.") << "the prompt answer starts from the old text";
}

TEST_F(ModifyEntryTest, AnEmptyPromptGetsNoDefault) {
  // CommandEntry leaves the prompt empty unless one is given. Adding an entry turns an empty
  // prompt answer into "Parameters"; modifying one stores it empty.
  SetMenu({CommandEntry("Plain")});
  Play(machine.host, "\n\n\n\ny\n");
  ModifyEntry(con, menus, 1);
  EXPECT_EQ(menu.EntryTable[1].AskParams, 1);
  EXPECT_TRUE(menu.EntryTable[1].ParamPrompt.Empty());
}

TEST_F(ModifyEntryTest, TheDriveQuestionRepeatsUntilALetter) {
  // After Enter for the description, 1 is refused as a drive and the next Enter keeps C. The
  // remaining Enters accept path and command.
  Play(machine.host, "\n1\n\n\nn");
  ModifyEntry(con, menus, 2);
  EXPECT_EQ(menu.EntryTable[2].Drive, 'C');
  // The refused digit stays on its row and the question is repeated on the next, without a beep.
  EXPECT_EQ(machine.Row(7), "New drive? 1");
  EXPECT_EQ(machine.Row(8), "New drive? C") << "Enter stands for the present drive";
  EXPECT_EQ(machine.host.Beeps(), 0);
  EXPECT_EQ(machine.host.KeysLeft(), 0u);
}

TEST_F(ModifyEntryTest, TheLastEntryStaysLast) {
  // The typed " 2" lands behind the present "Zeta". Entry 3 is the last one, so replacing its line
  // in the list must work with nothing after it.
  Play(machine.host, " 2\n\n\n\nn");
  ModifyEntry(con, menus, 3);
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Alpha", "Editor", "Zeta 2"}));
  EXPECT_EQ(TableDescriptions(), ListTexts());
}

TEST_F(ModifyEntryTest, ASubmenuEntryChangesItsTitleOnly) {
  SetMenu({CommandEntry("Alpha"), SubmenuEntry("Games", "GAMES.MNU")});
  dir.Write("GAMES.MNU", "");
  // A copy, not a reference, since the dialog changes the slot itself.
  const MenuEntry before = menu.EntryTable[2];
  Play(machine.host, " 2\n");
  ModifyEntry(con, menus, 2);

  MenuEntry expected = before;
  expected.Description = "Games 2";
  EXPECT_EQ(Bytes(menu.EntryTable[2]), Bytes(expected));
  EXPECT_EQ(Letters(), "AG");
  EXPECT_TRUE(dir.Exists("GAMES.MNU"));
  EXPECT_EQ(machine.host.KeysLeft(), 0u);
  EXPECT_EQ(machine.Row(1), "Modify the entry number 2 of the current menu.");
  EXPECT_EQ(machine.Row(2), "Current submenu title:");
  EXPECT_EQ(machine.Row(3), "Games.");
  EXPECT_EQ(machine.Row(4), "New submenu title (max. 80 characters):");
  EXPECT_EQ(machine.Row(5), "Games 2.");
  // The blank row shows that a submenu gets no drive, path or command question; its file name
  // cannot be changed here.
  EXPECT_EQ(machine.Row(6), "");
}

struct EscCase {
  // The position to modify: 2 is the command entry and 3 the submenu in the menu the test builds.
  std::uint8_t entry;
  std::string keys;
  const char* question;
};

class ModifyEntryEsc : public EditorTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(ModifyEntryEsc, LeavesTheMenuUnchanged) {
  // Replaces the menu from SetUp with one that holds both kinds of entry, so that one test body
  // serves both dialogs.
  SetMenu({CommandEntry("Alpha"), CommandEntry("Editor", 'C', "\\dos\\", "edit", true, "File"),
           SubmenuEntry("Games", "GAMES.MNU")});
  const std::vector<std::string> before = TableBytes();
  // Typed answers before the ESC must not reach the entry either.
  Play(machine.host, GetParam().keys);
  ModifyEntry(con, menus, GetParam().entry);
  EXPECT_EQ(machine.host.KeysLeft(), 0u) << GetParam().question;
  // Unchanged bytes also mean that "\dos\" and "edit" were not converted, although the dialog had
  // already passed those questions in the later cases.
  EXPECT_EQ(TableBytes(), before) << GetParam().question;
  EXPECT_EQ(Letters(), "AEG") << GetParam().question;
}

// In "x", Enter, d, "\x", Enter, ESC the description becomes "Editorx", the drive D and the path
// gains "\x" before ESC at the command drops all three. The scripts grow by one answer each, so
// every question of the command dialog is left once.
INSTANTIATE_TEST_SUITE_P(Questions, ModifyEntryEsc,
                         ::testing::Values(EscCase{2, "x\x1b", "description"}, EscCase{2, "x\n\x1b", "drive"},
                                           EscCase{2, "x\nd\x1b", "path"}, EscCase{2, "x\nd\\x\n\x1b", "command"},
                                           EscCase{2, "x\nd\\x\nx\n\x1b", "parameters or not"},
                                           EscCase{2, "x\nd\\x\nx\ny\x1b", "parameter prompt"},
                                           EscCase{3, "x\x1b", "submenu title"}));

}  // namespace
}  // namespace tolvik
