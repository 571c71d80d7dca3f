/*
 * Scripts whole runs of AddEntry and checks what they leave in the entry table, the list, the
 * screen and the start directory. Each test queues its keys first, because the dialog reads them
 * as it runs, and then compares the result with a record built up from ZeroEntry. Valid line
 * numbers run from 1 to EntryCount + 1, the last one appending. The ESC cases at the end cut the
 * same dialog short at each question in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/entry_dialogs.h"
#include "editor/prompt_text.h"
#include "editor_fixture.h"

namespace tolvik {
namespace {

using testing::Bytes;
using testing::EditorTest;
using testing::Play;
using testing::ZeroEntry;

using AddEntryTest = EditorTest;

TEST_F(AddEntryTest, CommandEntryFromStartToEnd) {
  SetLetterMenu("ABC");
  // A digit and Enter at the drive question are written back and asked again.
  Play(machine.host,
       "Editor\nn1\nc"
       "dos\\\nedit\ny\n2\n");
  AddEntry(con, menus);

  // Starting from zero makes the comparison cover the reserved bytes and the unused tail of each
  // text as well, so stray bytes in the new record fail the test.
  MenuEntry expected = ZeroEntry();
  expected.Description = "Editor";
  expected.Drive = 'C';
  expected.Path = "\\DOS";
  expected.Command = "EDIT";
  expected.AskParams = 1;
  expected.ParamPrompt = "Parameters";  // the empty prompt answer
  ASSERT_EQ(menu.EntryCount, 4);
  EXPECT_EQ(Bytes(menu.EntryTable[2]), Bytes(expected));
  EXPECT_EQ(Letters(), "AEBC");
  EXPECT_EQ(machine.host.Beeps(), 0);
  EXPECT_EQ(machine.host.KeysLeft(), 0u);

  const char* const screen[] = {
      "New menu entry definition.",
      "Please enter the description of the new entry (max. 80 characters):",
      "Editor.",
      "Do you want to create a submenu? (Y/N):",
      "Which drive is the program located on? 1",
      "Which drive is the program located on?",  // Enter echoed as a carriage return
      "Which drive is the program located on? C",
      "Path of the command to be executed:",
      "Warning: do not include the drive letter!",
      "dos\\.",
      "Command to be executed:",
      "edit.",
      "Do you want to be able to specify parameters for this entry? (Y/N): Yes.",
      "Specify the prompt to be displayed when the user chooses this entry:",
      ".",
      "Which line of the menu should the new entry become?",
      "Specify a number between 1 and 4:2",
  };
  // Screen rows count from 1 and the array from 0, hence row - 1.
  for (int row = 1; row <= 17; ++row) EXPECT_EQ(machine.Row(row), screen[row - 1]) << "row " << row;
}

TEST_F(AddEntryTest, CommandEntryWithoutParametersAndLongAnswers) {
  SetLetterMenu("AB");
  // Each text answer is 100 characters long, more than its field holds. The single keys between
  // them are n for no submenu, z for the drive and n for no parameters; 3 is the line after the
  // two present entries.
  Play(machine.host, std::string(100, 'd') + "\nnz" + std::string(100, 'p') + "\n" + std::string(100, 'c') + "\nn3\n");
  AddEntry(con, menus);

  MenuEntry expected = ZeroEntry();
  expected.Description = std::string(80, 'd');
  expected.Drive = 'Z';
  expected.Path = "\\" + std::string(78, 'P');  // cut to 79, then the backslash in front cuts again
  expected.Command = std::string(80, 'C');
  ASSERT_EQ(menu.EntryCount, 3);
  EXPECT_EQ(Bytes(menu.EntryTable[3]), Bytes(expected)) << "no prompt without parameters";
  EXPECT_EQ(Letters(), "ABd") << "line 3 appends";
}

TEST_F(AddEntryTest, SubmenuEntryFromStartToEnd) {
  SetLetterMenu("AB");
  // The taken name has to exist on disk before the dialog runs. Its 1024 bytes are the size of two
  // records, so a file emptied by mistake would show up in the size check below.
  dir.Write("MAIN.MNU", std::string(1024, '\0'));
  // A name that is taken, and names that would leave the start directory or
  // match other files, each bring a beep and the question again.
  Play(machine.host,
       "Games\ny"
       "main\na/b\n..\\up\nc:x\ng*\ng?\ngamesandmore\n1\n");
  AddEntry(con, menus);

  MenuEntry expected = ZeroEntry();
  expected.IsSubmenu = 1;
  expected.Description = "Games";
  // The typed "gamesandmore" is cut to its first eight characters and upper-cased before the
  // extension is added.
  expected.Path = "GAMESAND.MNU";
  ASSERT_EQ(menu.EntryCount, 3);
  EXPECT_EQ(Bytes(menu.EntryTable[1]), Bytes(expected));
  EXPECT_EQ(Letters(), "GAB");
  EXPECT_EQ(machine.host.Beeps(), 6);
  EXPECT_TRUE(dir.Exists("GAMESAND.MNU"));
  EXPECT_EQ(dir.Read("GAMESAND.MNU"), "") << "the new submenu's file is empty";
  EXPECT_EQ(dir.Read("MAIN.MNU").size(), 1024u) << "an existing menu file is never overwritten";

  EXPECT_EQ(machine.Row(4), "Do you want to create a submenu? (Y/N):");
  EXPECT_EQ(machine.Row(5), "New submenu name (max. 8 characters): main.");
  EXPECT_EQ(machine.Row(6), "New submenu name (max. 8 characters): a/b.") << "asked again on the next line";
  // Six refusals fill rows 5 to 10, so the accepted answer stands on row 11. The field echoes all
  // twelve letters; the cut to eight applies to the stored name only.
  EXPECT_EQ(machine.Row(11), "New submenu name (max. 8 characters): gamesandmore.");
  EXPECT_EQ(machine.Row(12), "Which line of the menu should the new entry become?");
  EXPECT_EQ(machine.Row(13), "Specify a number between 1 and 3:1");
}

// The answer is what is typed at the name question, and fileName is expected both in the entry's
// Path and on disk.
struct NameCase {
  std::string answer;
  std::string fileName;
};

class SubmenuNames : public EditorTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SubmenuNames, BecomeAnUpperCaseMenuFileName) {
  // No menu is set up, so the table is empty and 1 is the only line that can be chosen.
  Play(machine.host, "Sub\ny" + GetParam().answer + "\n1\n");
  AddEntry(con, menus);
  ASSERT_EQ(menu.EntryCount, 1);
  EXPECT_EQ(menu.EntryTable[1].Path.Str(), GetParam().fileName);
  EXPECT_TRUE(dir.Exists(GetParam().fileName));
}

// The second answer has twelve letters and keeps the first eight. The third is Enter alone, which
// leaves just the extension.
INSTANTIATE_TEST_SUITE_P(Names, SubmenuNames,
                         ::testing::Values(NameCase{"games", "GAMES.MNU"}, NameCase{"twelveletter", "TWELVELE.MNU"},
                                           NameCase{"", ".MNU"}));

// The empty answer's ".MNU" is a hidden name on the host; a second submenu
// with that name must not empty the first one's file.
TEST_F(AddEntryTest, AnExistingHiddenMenuFileCountsAsTaken) {
  dir.Write(".MNU", std::string(512, 'x'));
  // The first Enter at the name question asks for ".MNU", which is refused with the one beep;
  // "other" is then taken.
  Play(machine.host, "Sub\ny\nother\n1\n");
  AddEntry(con, menus);
  ASSERT_EQ(menu.EntryCount, 1);
  EXPECT_EQ(menu.EntryTable[1].Path.Str(), "OTHER.MNU");
  EXPECT_EQ(machine.host.Beeps(), 1);
  EXPECT_EQ(dir.Read(".MNU"), std::string(512, 'x'));
}

TEST_F(AddEntryTest, TheTwentyFourthEntryTakesTheLastPlace) {
  SetLetterMenu("ABCDEFGHIJKLMNOPQRSTUVW");
  Play(machine.host, "X\nnc\n\nn24\n");
  AddEntry(con, menus);
  ASSERT_EQ(menu.EntryCount, 24);
  EXPECT_EQ(Letters(), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

TEST_F(AddEntryTest, AFullTableAsksNothing) {
  SetLetterMenu("ABCDEFGHIJKLMNOPQRSTUVWX");
  AddEntry(con, menus);  // no keys are scripted: a question would fail the test
  EXPECT_EQ(menu.EntryCount, 24);
  // A blank first row shows that the dialog returned before writing its heading.
  EXPECT_EQ(machine.Row(1), "");
}

TEST_F(AddEntryTest, AnEmptyDescriptionIsStored) {
  Play(machine.host,
       "\nn"
       "c\n\nn1\n");
  AddEntry(con, menus);
  ASSERT_EQ(menu.EntryCount, 1);
  EXPECT_TRUE(menu.EntryTable[1].Description.Empty());
  // An empty path answer is stored as the root directory, because the leading backslash is added
  // even to an empty text.
  EXPECT_EQ(menu.EntryTable[1].Path.Str(), "\\");
  // The list must still gain a line for the empty description, or its numbering would fall behind
  // the table's.
  EXPECT_EQ(ListTexts(), std::vector<std::string>{""});
}

// ESC at each question, one script per question.
struct EscCase {
  // The script ends with ESC, and the keys before it answer the questions that come earlier.
  std::string keys;
  const char* question;
  // True only where ESC comes after the submenu name was accepted, since the file is created at
  // that point and not at the end of the dialog.
  bool leavesSubmenuFile;
};

class AddEntryEsc : public EditorTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(AddEntryEsc, LeavesTheMenuUnchanged) {
  SetLetterMenu("ABC");
  const std::vector<std::string> before = TableBytes();
  // TableBytes stops at EntryCount, so the first free slot is saved separately; a partly filled
  // new entry left there would otherwise go unnoticed.
  const std::string spareSlot = Bytes(menu.EntryTable[4]);
  Play(machine.host, GetParam().keys);
  AddEntry(con, menus);
  // No keys left means that the dialog got as far as the ESC and did not stop at an earlier
  // question.
  EXPECT_EQ(machine.host.KeysLeft(), 0u) << GetParam().question;
  EXPECT_EQ(menu.EntryCount, 3) << GetParam().question;
  EXPECT_EQ(TableBytes(), before) << GetParam().question;
  EXPECT_EQ(Bytes(menu.EntryTable[4]), spareSlot) << GetParam().question;
  EXPECT_EQ(Letters(), "ABC") << GetParam().question;
  EXPECT_EQ(dir.Exists("SUB.MNU"), GetParam().leavesSubmenuFile) << GetParam().question;
  if (GetParam().leavesSubmenuFile) {
    EXPECT_EQ(dir.Read("SUB.MNU"), "") << "the new submenu file stays, empty";
  }
}

// For example, "d", Enter, n, c, Enter, ESC gives a description, declines the submenu, picks drive
// C, leaves the path empty and escapes at the command. A new question in the dialog shifts every
// script that passes it.
INSTANTIATE_TEST_SUITE_P(Questions, AddEntryEsc,
                         ::testing::Values(EscCase{"\x1b", "description", false},
                                           EscCase{"d\n\x1b", "submenu or command", false},
                                           EscCase{"d\ny\x1b", "submenu name", false},
                                           EscCase{"d\nysub\n\x1b", "line number of a submenu", true},
                                           EscCase{"d\nn\x1b", "drive", false}, EscCase{"d\nnc\x1b", "path", false},
                                           EscCase{"d\nnc\n\x1b", "command", false},
                                           EscCase{"d\nnc\nedit\n\x1b", "parameters or not", false},
                                           EscCase{"d\nnc\nedit\ny\x1b", "parameter prompt", false},
                                           EscCase{"d\nnc\nedit\nn\x1b", "line number of a command", false}));

}  // namespace
}  // namespace tolvik
