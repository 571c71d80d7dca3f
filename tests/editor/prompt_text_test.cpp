/*
 * Types scripted keys into PromptText and checks both the returned text and what is left on the
 * screen. The keys are queued first, then the cursor is placed, and PromptText draws from there,
 * keeping a full stop behind the text. It returns no value on ESC, and on return DirectVideo is
 * false. Row and cursor checks therefore depend on the start column plus the text length.
 */
#include "editor/prompt_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "screen/console.h"
#include "support/headless_pc.h"

namespace tolvik {
namespace {

using testing::HeadlessPc;
using testing::Play;

// Runs PromptText at (col, row) from the starting text.
struct Prompted {
  std::string answer;
  bool aborted = false;
};
// An empty answer and ESC both give "" here, so only the aborted flag tells them apart.
Prompted Prompt(Console& con, int col, int row, std::string_view start = "") {
  con.GoToXY(col, row);
  const std::optional<PString<255>> answer = PromptText(con, PString<255>(start));
  return {answer ? answer->Str() : "", !answer};
}

TEST(PromptText, EnterGivesTheTextAndLeavesTheFullStop) {
  HeadlessPc machine;
  Console& con = machine.con;
  Play(machine.host, "hello\n");
  con.GoToXY(5, 3);
  const std::optional<PString<255>> answer = PromptText(con);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "hello");
  EXPECT_EQ(machine.Row(3), "    hello.");
  EXPECT_EQ(con.WhereCol(), 1) << "after Enter the cursor starts the next line";
  EXPECT_EQ(con.WhereRow(), 4);
  EXPECT_FALSE(con.DirectVideo);
}

TEST(PromptText, EscGivesAnEmptyTextAndWritesNoLineEnd) {
  HeadlessPc machine;
  Console& con = machine.con;
  Play(machine.host, "x\x1b");
  const Prompted result = Prompt(con, 5, 3, "abc");
  EXPECT_EQ(result.answer, "");
  EXPECT_TRUE(result.aborted);
  EXPECT_EQ(machine.Row(3), "    abcx.") << "nothing is written after ESC";
  EXPECT_EQ(con.WhereRow(), 3);
  // Column 5 plus the four characters of "abcx" is 9.
  EXPECT_EQ(con.WhereCol(), 9) << "the cursor still rests on the full stop";
  EXPECT_FALSE(con.DirectVideo);
}

TEST(PromptText, StartingTextIsShownWithTheCursorOnTheFullStop) {
  HeadlessPc machine;
  Console& con = machine.con;
  Play(machine.host, "\n");
  const Prompted result = Prompt(con, 10, 2, "start");
  EXPECT_EQ(result.answer, "start");
  // The first snapshot shows the screen as it stood at the first wait for a key, before Enter
  // moved the cursor on.
  const TextScreen& first = machine.host.Snapshots().front();
  EXPECT_EQ(first.RowText(2), "         start.");
  EXPECT_EQ(first.CursorCol, 15);
  EXPECT_EQ(first.CursorRow, 2);
}

// Records the output path in force whenever the program waits for a key.
class PathRecordingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  // Notes the flag before handing over to the base class, so the value belongs to the moment the
  // wait begins.
  KeyEvent WaitKey(const TextScreen& screen) override {
    directAtWait.push_back(con->DirectVideo);
    return HeadlessHost::WaitKey(screen);
  }
  std::vector<bool> directAtWait;
  const Console* con = nullptr;  // the console over this host
};

TEST(PromptText, EchoGoesStraightIntoScreenMemory) {
  PathRecordingHost host{CharKey('a'), CharKey('b'), EnterKey()};
  Pc pc(host);
  Console con(pc);
  // The console needs the host to exist first, so the pointer back can only be set here. It must
  // be set before the first WaitKey, which reads through it.
  host.con = &con;
  // Starting from true shows that PromptText ends with false whatever it found, and does not
  // restore the old value.
  con.DirectVideo = true;
  PromptText(con);
  EXPECT_EQ(host.directAtWait, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(con.DirectVideo) << "switched back to the BIOS path on return";
}

TEST(PromptText, BackspaceClearsFromTheStartToTheEndOfTheLine) {
  HeadlessPc machine;
  Console& con = machine.con;
  // The text further along the same row shows how far a backspace clears: dropping the "c" wipes
  // it as well.
  con.GoToXY(60, 3);
  con.Write("JUNK");
  Play(machine.host, "\b\n");
  const Prompted result = Prompt(con, 5, 3, "abc");
  EXPECT_EQ(result.answer, "ab");
  EXPECT_EQ(machine.Row(3), "    ab.");
}

TEST(PromptText, BackspaceOnAnEmptyTextChangesNothing) {
  HeadlessPc machine;
  Console& con = machine.con;
  con.GoToXY(60, 3);
  con.Write("JUNK");
  Play(machine.host, "\b\b\n");
  const Prompted result = Prompt(con, 5, 3);
  EXPECT_EQ(result.answer, "");
  EXPECT_EQ(machine.Row(3).substr(0, 5), "    .");
  EXPECT_NE(machine.Row(3).find("JUNK"), std::string::npos) << "no clearing without a character to drop";
}

TEST(PromptText, ControlCharactersAndCode255AreIgnored) {
  HeadlessPc machine;
  Console& con = machine.con;
  machine.host.Push(
      {CharKey('a'), TabKey(), CharKey('\x01'), CharKey('\xff'), CharKey('\xfe'), CharKey('b'), EnterKey()});
  // The literal is split because "\xfeb" would be read as one longer hex escape, with the b as a
  // digit.
  EXPECT_EQ(Prompt(con, 1, 1).answer,
            "a\xfe"
            "b");
}

TEST(PromptText, ExtendedKeysAddTheirScanCodeFrom32On) {
  HeadlessPc machine;
  Console& con = machine.con;
  machine.host.Push({ExtendedKey(scan::Left), FKey(1), ExtendedKey(scan::Tab), EnterKey()});
  // Left is scan code 75 ("K"), F1 59 (";"); Shift+Tab's code 15 is a control code.
  EXPECT_EQ(Prompt(con, 1, 1).answer, "K;");
}

TEST(PromptText, The256thCharacterIsIgnored) {
  HeadlessPc machine;
  Console& con = machine.con;
  machine.host.Type(std::string(255, 'x') + "y\n");
  const Prompted result = Prompt(con, 1, 1);
  EXPECT_EQ(result.answer, std::string(255, 'x'));
  // From column 1, 255 characters fill three rows of 80 and leave 15 for the fourth.
  EXPECT_EQ(machine.Row(4), std::string(15, 'x') + ".") << "the console wraps a long answer";
}

TEST(PromptText, BackspaceOnAWrappedAnswerClearsOnlyTheStartLine) {
  HeadlessPc machine;
  Console& con = machine.con;
  machine.host.Type(std::string(79, 'x') + "ab\b\n");
  const Prompted result = Prompt(con, 2, 1);
  EXPECT_EQ(result.answer, std::string(79, 'x') + "a");
  // From column 2 the 79 x's reach column 80, so "ab." lands on row 2. The backspace clears row 1
  // only, and writing "a." over "ab." leaves the old full stop in column 3.
  EXPECT_EQ(machine.Row(1), " " + std::string(79, 'x'));
  // The shorter answer is written over the old tail, which keeps its last character.
  EXPECT_EQ(machine.Row(2), "a..");
}

}  // namespace
}  // namespace tolvik
