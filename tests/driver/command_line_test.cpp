#include "driver/command_line.h"

#include <gtest/gtest.h>

#include "driver/shell_quote.h"
#include "support/fake_host.h"
#include "support/test_names.h"

namespace tolvik {
namespace {

struct LineCase {
  const char* line;
  const char* shellLine;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.line; }
};

// Programs where DOS would look for them.
class Programs : public ::testing::Test {
 protected:
  Programs() {
    host.AddProgram("/usr/bin/vim");
    host.AddProgram("/usr/bin/trace");
    host.AddProgram("/usr/bin/it's");
    host.AddProgram("/usr/bin/a$(b)");
    host.AddProgram("/usr/local/bin/date");
    host.AddProgram("/usr/bin/date");
    host.AddProgram("/home/ann/menus/trace");
    host.AddFile("/home/ann/menus/vim");  // not a program: the search goes on
    host.AddProgram("/srv/games/Chess/chess");
    drives.SetDir('C', {"home", "ann", "menus"});
    drives.Map('D', "/srv/games");
  }
  testing::FakeHost host;
  DriveTable drives;
};

class ShellLine : public Programs, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ShellLine, IsBuiltAsDosWouldFindTheProgram) {
  EXPECT_EQ(ShellLineFor(GetParam().line, drives, host), GetParam().shellLine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellLine,
    ::testing::Values(
        // Upper-case names find lower-case programs; the parameters keep their case.
        LineCase{"VIM notes.TXT -R", "'/usr/bin/vim' notes.TXT -R"}, LineCase{"vim", "'/usr/bin/vim'"},
        // The current directory comes before the search path, then the path's order.
        LineCase{"TRACE a", "'/home/ann/menus/trace' a"}, LineCase{"DATE", "'/usr/local/bin/date'"},
        // What returns to the script anyway.
        LineCase{"CALL VIM x", "'/usr/bin/vim' x"}, LineCase{"COMMAND /C VIM x", "'/usr/bin/vim' x"},
        LineCase{"command.com /c call vim x", "'/usr/bin/vim' x"}, LineCase{"CALLVIM x", "CALLVIM x"},
        // Paths in the first word, DOS or host style.
        LineCase{"D:\\CHESS\\CHESS /L 3", "'/srv/games/Chess/chess' /L 3"},
        LineCase{"./TRACE", "'/home/ann/menus/trace'"}, LineCase{"\\USR\\BIN\\VIM", "'/usr/bin/vim'"},
        // A name whose letters the shell would read otherwise stays that name.
        LineCase{"IT'S x", "'/usr/bin/it'\\''s' x"}, LineCase{"A$(B)", "'/usr/bin/a$(b)'"},
        // Nothing found: /bin/sh gets the line and reports it.
        LineCase{"NOSUCH a b", "NOSUCH a b"}, LineCase{"D:\\NOSUCH", "D:\\NOSUCH"}, LineCase{"  CALL  ", ""}),
    [](const auto& case_info) { return testing::CaseName(case_info.index, case_info.param.line); });

// A locked shell's command: the menu's command as ShellLineFor makes it,
// the typed words after the mark its arguments, each whole.
struct WordsCase {
  const char* line;
  ShellCommand command;
  friend void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.line; }
};

class PlainWords : public Programs, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(PlainWords, ReachTheProgramAsTyped) {
  const ShellCommand command = ShellLineWithPlainWords(GetParam().line, drives, host);
  EXPECT_EQ(command.line, GetParam().command.line);
  EXPECT_EQ(command.args, GetParam().command.args);
}

const std::string Trace = "'/home/ann/menus/trace'  \"$@\"";

INSTANTIATE_TEST_SUITE_P(Cases, PlainWords,
                         ::testing::Values(WordsCase{"TRACE\x1F"
                                                     "a;b c|d e&f",
                                                     {Trace, {"a;b", "c|d", "e&f"}}},
                                           WordsCase{"TRACE\x1F"
                                                     "<in >out 2>&1",
                                                     {Trace, {"<in", ">out", "2>&1"}}},
                                           WordsCase{"TRACE\x1F"
                                                     "$HOME ${X} `id` $(id)",
                                                     {Trace, {"$HOME", "${X}", "`id`", "$(id)"}}},
                                           WordsCase{"TRACE\x1F"
                                                     "'a' \"b\" *.txt ? [ab] ~ #c \\",
                                                     {Trace, {"'a'", "\"b\"", "*.txt", "?", "[ab]", "~", "#c", "\\"}}},
                                           // Blanks only split; none is an argument.
                                           WordsCase{"TRACE\x1F"
                                                     "  a   b  ",
                                                     {Trace, {"a", "b"}}},
                                           WordsCase{"TRACE\x1F", {"'/home/ann/menus/trace'", {}}},
                                           // The command is the menu's: its own words as it has
                                           // them, whatever it leaves open.
                                           WordsCase{"CALL VIM -R\x1F"
                                                     "x;y",
                                                     {"'/usr/bin/vim' -R  \"$@\"", {"x;y"}}},
                                           WordsCase{"NOSUCH | vim\x1F"
                                                     "x",
                                                     {"NOSUCH | vim  \"$@\"", {"x"}}},
                                           WordsCase{"VIM \"\x1F"
                                                     "\";id;#",
                                                     {"'/usr/bin/vim' \"  \"$@\"", {"\";id;#"}}},
                                           // No mark: an entry that asks for no parameters.
                                           WordsCase{"VIM x;y", {"'/usr/bin/vim' x;y", {}}},
                                           // Without a command the typed words run nothing.
                                           WordsCase{"\x1F"
                                                     "sh -c id",
                                                     {}},
                                           WordsCase{"  CALL \x1F"
                                                     "sh",
                                                     {}}),
                         [](const auto& case_info) {
                           return testing::CaseName(case_info.index, case_info.param.line);
                         });

TEST(QuoteForShell, KeepsEveryCharacterLiteral) {
  EXPECT_EQ(QuoteForShell("plain"), "'plain'");
  EXPECT_EQ(QuoteForShell("it's"), "'it'\\''s'");
  EXPECT_EQ(QuoteForShell(""), "''");
}

}  // namespace
}  // namespace tolvik
