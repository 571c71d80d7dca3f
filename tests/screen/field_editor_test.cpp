/*
 * Feeds keys to EditField and checks the text, the key that ended the edit, the cursor and the
 * screen. Most cases sit in one table, where each list of keys finishes with one that ends the
 * edit. They look at two moments: the snapshot taken while that last key was awaited, and the
 * state after the return. Typing overwrites until Ins switches to insert mode, which shows as a
 * taller cursor. Separate tests cover the set of editing keys, the colours of the echo and
 * Ctrl+Break.
 */
#include "screen/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/cursor_shapes.h"
#include "support/headless_pc.h"

namespace tolvik {
namespace {

using testing::HeadlessPc;
using testing::RunUntilHalt;

constexpr KeyEvent Ins = ExtendedKey(scan::Ins);
constexpr KeyEvent Del = ExtendedKey(scan::Del);
constexpr KeyEvent Left = ExtendedKey(scan::Left);
constexpr KeyEvent Right = ExtendedKey(scan::Right);
constexpr KeyEvent Bs = BackspaceKey();
constexpr KeyEvent Enter = EnterKey();
// A short name, to keep the key lists in the table readable.
KeyEvent K(char c) { return CharKey(c); }

// The field stands right behind a question, as the line-number prompts put it.
constexpr std::uint8_t Col = 7;
constexpr std::uint8_t FieldRow = 5;
// Six characters from column 1, so the field begins in column 7. Col has to change along with this
// text.
constexpr const char* Question = "Line? ";

// place, row and blockCursor are compared with the last snapshot, text and exitKey with what
// EditField left behind.
struct EditCase {
  const char* what;
  const char* start;
  std::uint8_t maxlen;
  std::vector<KeyEvent> keys;  // the last one ends the edit
  std::string text;            // as returned
  // Counts from 1, so place 1 is screen column Col. Moving or overwriting stops at maxlen: with 2,
  // typing 1 and 2 leaves it at 2. Inserting may take it one further, to 3, behind the full field.
  int place;                   // the cursor's place in the text while the ending key was awaited
  std::string row;             // the row then, trailing blanks trimmed
  // The character code for Enter (13) and ESC (27), the scan code for the others, such as 59 for
  // F1 or 72 for Up.
  std::uint8_t exitKey;
  bool blockCursor;  // the insert shape while the ending key was awaited
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class EditFieldTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditFieldTable, EditsInPlace) {
  const EditCase& c = GetParam();
  HeadlessPc machine;
  Console& con = machine.con;
  InitCursorShapes(con);
  for (KeyEvent k : c.keys) machine.host.Push(k);
  con.GoToXY(1, FieldRow);
  con.Write(Question);
  // Switched off after the question is written, so that finding it on afterwards shows that
  // EditField set it.
  con.DirectVideo = false;
  PString<255> text(c.start);
  // No editing key has this code, so a value that was not written would show.
  std::uint8_t exitKey = 0xFF;

  EditField(con, Col, FieldRow, text, c.maxlen, exitKey);

  EXPECT_EQ(text.Str(), c.text);
  EXPECT_EQ(exitKey, c.exitKey);
  // The last snapshot belongs to the last key read, the one that ended the edit.
  const TextScreen& before = machine.host.Snapshots().back();
  EXPECT_EQ(before.CursorCol, Col + c.place - 1) << "place while the ending key was awaited";
  EXPECT_EQ(before.CursorRow, FieldRow);
  EXPECT_EQ(before.RowText(FieldRow), c.row);
  const CursorLines& shape = c.blockCursor ? con.InsertCursor : con.NormalCursor;
  EXPECT_EQ(before.Shape, (CursorShape{shape.Start, shape.End}));

  // However it ended: the normal cursor behind the text, con.DirectVideo true.
  EXPECT_EQ(machine.Screen().Shape, (CursorShape{con.NormalCursor.Start, con.NormalCursor.End}));
  // The cursor ends behind the text wherever it stood before: with 12 and the cursor on the 1, it
  // goes from column 7 to column 9.
  EXPECT_EQ(con.WhereCol(), Col + static_cast<int>(text.Size()));
  EXPECT_EQ(con.WhereRow(), FieldRow);
  EXPECT_TRUE(con.DirectVideo);
  EXPECT_EQ(machine.host.Beeps(), 0) << "the editor never beeps";
  // Keys left over would mean that an earlier one had ended the edit.
  EXPECT_EQ(machine.host.KeysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditFieldTable,
    ::testing::Values(
        EditCase{"overwrite_1", "", 2, {K('1'), Enter}, "1", 2, "Line? 1", 13, false},
        EditCase{"overwrite_12_stays_on_the_2", "", 2, {K('1'), K('2'), Enter}, "12", 2, "Line? 12", 13, false},
        EditCase{
            "overwrite_123_replaces_the_last", "", 2, {K('1'), K('2'), K('3'), Enter}, "13", 2, "Line? 13", 13, false},
        EditCase{
            "insert_12_cursor_behind_the_field", "", 2, {Ins, K('1'), K('2'), Enter}, "12", 3, "Line? 12", 13, true},
        EditCase{
            "insert_third_digit_ignored", "", 2, {Ins, K('1'), K('2'), K('3'), Enter}, "12", 3, "Line? 12", 13, true},
        EditCase{"insert_in_the_middle", "13", 3, {Right, Ins, K('2'), Enter}, "123", 3, "Line? 123", 13, true},
        EditCase{"insert_at_the_start", "3", 3, {Ins, K('1'), K('2'), Enter}, "123", 3, "Line? 123", 13, true},
        EditCase{"backspace_behind_12_blanks_the_2",
                 "",
                 2,
                 {Ins, K('1'), K('2'), Ins, Bs, Enter},
                 "1",
                 2,
                 "Line? 1",
                 13,
                 false},
        EditCase{"backspace_inside", "123", 3, {Right, Right, Bs, Enter}, "13", 2, "Line? 13", 13, false},
        EditCase{"backspace_at_place_1", "12", 2, {Bs, Enter}, "12", 1, "Line? 12", 13, false},
        EditCase{"left_at_place_1", "12", 2, {Left, Enter}, "12", 1, "Line? 12", 13, false},
        EditCase{"left_then_right", "12", 3, {Right, Right, Left, Enter}, "12", 2, "Line? 12", 13, false},
        EditCase{"del_behind_the_text", "12", 3, {Right, Right, Del, Enter}, "12", 3, "Line? 12", 13, false},
        EditCase{"del_on_the_1", "12", 2, {Del, Enter}, "2", 1, "Line? 2", 13, false},
        EditCase{"del_the_last", "12", 2, {Right, Del, Enter}, "1", 2, "Line? 1", 13, false},
        EditCase{"right_on_empty", "", 2, {Right, Enter}, "", 1, "Line?", 13, false},
        EditCase{"right_bounded_by_maxlen", "1", 2, {Right, Right, Right, Enter}, "1", 2, "Line? 1", 13, false},
        EditCase{"right_bounded_by_the_text", "1", 5, {Right, Right, Right, Enter}, "1", 2, "Line? 1", 13, false},
        EditCase{"esc_keeps_the_edit", "", 2, {K('5'), EscKey()}, "5", 2, "Line? 5", 27, false},
        EditCase{"f1", "", 2, {K('4'), FKey(1)}, "4", 2, "Line? 4", 59, false},
        EditCase{"f10", "", 2, {K('4'), FKey(10)}, "4", 2, "Line? 4", 68, false},
        EditCase{"up", "7", 2, {ExtendedKey(scan::Up)}, "7", 1, "Line? 7", 72, false},
        EditCase{"down", "7", 2, {ExtendedKey(scan::Down)}, "7", 1, "Line? 7", 80, false},
        EditCase{
            "ends_with_the_normal_cursor_in_insert_mode", "", 2, {Ins, K('1'), Enter}, "1", 2, "Line? 1", 13, true},
        EditCase{"ins_twice_is_overwrite_again", "12", 2, {Ins, Ins, K('3'), Enter}, "32", 2, "Line? 32", 13, false},
        EditCase{"ctrl_a_is_a_character", "", 2, {KeyEvent{1, 0x1E}, Enter}, "\x01", 2, "Line? \x01", 13, false},
        EditCase{"keys_outside_the_set_are_ignored",
                 "",
                 2,
                 {TabKey(), KeyEvent{9, 0x17}, ExtendedKey(scan::Home), ExtendedKey(scan::End), ExtendedKey(scan::PgUp),
                  ExtendedKey(scan::ShiftF1), K('8'), Enter},
                 "8",
                 2,
                 "Line? 8",
                 13,
                 false},
        EditCase{"overwrite_behind_a_full_text_replaces_the_last_in_place",
                 "",
                 2,
                 {Ins, K('1'), K('2'), Ins, K('3'), Enter},
                 "13",
                 3,
                 "Line? 13",
                 13,
                 false},
        EditCase{"starting_text_is_shown", "42", 2, {Enter}, "42", 1, "Line? 42", 13, false}),
    [](const ::testing::TestParamInfo<EditCase>& case_info) { return std::string(case_info.param.what); });

// The comparison fixes the order as well as the members. 8, 13 and 27 are character codes; the
// rest are scan codes: 59 to 68 for F1 to F10, then Up, Left, Right, Down, Ins and Del. These scan
// codes are also the codes of ordinary characters, 75 being both Left and K, so a code alone does
// not tell an arrow from a letter.
TEST(EditField, TheKeySetHasNineteenCodes) {
  const std::vector<std::uint8_t> expected{8, 13, 27, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 72, 75, 77, 80, 82, 83};
  EXPECT_EQ(std::vector<std::uint8_t>(EditKeys.begin(), EditKeys.end()), expected);
}

TEST(EditField, EchoGoesStraightIntoScreenMemoryInTheCurrentColours) {
  // Inserting before the 5 gives 15 with the cursor on place 2, and the 0 then goes in there,
  // which makes 105.
  HeadlessPc machine{Ins, K('1'), K('0'), Enter};
  Console& con = machine.con;
  InitCursorShapes(con);
  con.SetColors(14, 4);
  PString<255> text("5");
  std::uint8_t exitKey = 0;
  EditField(con, 1, 1, text, 3, exitKey);
  EXPECT_EQ(text, "105");
  EXPECT_EQ(machine.Row(1), "105");
  EXPECT_EQ(machine.AttrAt(3, 1), MakeAttr(14, 4));
  // Column 4 is the first one behind the three-character field and still has the colours the
  // screen started with.
  EXPECT_EQ(machine.AttrAt(4, 1), MakeAttr(7, 0)) << "nothing written behind the field";
}

TEST(EditField, CtrlBreakEndsTheProgram) {
  HeadlessPc machine{K('1'), BreakKey(), Enter};
  Console& con = machine.con;
  InitCursorShapes(con);
  PString<255> text;
  std::uint8_t exitKey = 0;
  // The break arrives in the middle of the edit, so EditField does not return and the queued Enter
  // is not needed.
  const auto halt = RunUntilHalt([&] { EditField(con, 1, 1, text, 2, exitKey); });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->ExitCode, 255);
}

}  // namespace
}  // namespace tolvik
