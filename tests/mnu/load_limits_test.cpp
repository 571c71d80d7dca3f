// The limits `mnu load` holds a dump to before the TOML library parses it:
// nesting that would exhaust the library's stack (a table header of 200,000
// levels, an 800 KB dotted key crashed it) and a size past the stated one,
// each refused at its line; texts that look deep but are not stay loadable,
// and so does a dump of 10,000 menus.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "mnu/dump_limits.h"
#include "mnu/menu_toml.h"
#include "support/test_names.h"

namespace tolvik::mnu {
namespace {

std::string Repeat(const std::string& part, std::size_t n) {
  std::string text;
  text.reserve(part.size() * n);
  for (std::size_t i = 0; i < n; ++i) text += part;
  return text;
}

const std::string Top = "[[menu]]\nfile = 'MAIN.MNU'\n";

struct Deep {
  const char* what;
  std::string dump;
  unsigned line;
};

class TooDeep : public ::testing::TestWithParam<Deep> {};

TEST_P(TooDeep, IsRefusedAtItsLineBeforeTheParser) {
  const LoadedDump dump = ParseDump(GetParam().dump, "menus.toml");
  ASSERT_EQ(dump.errors.size(), 1u);
  EXPECT_EQ(dump.errors[0], "menus.toml:" + std::to_string(GetParam().line) +
                                ": nested more than 16 levels deep (tables, arrays, dotted keys); a dump needs 4");
}

INSTANTIATE_TEST_SUITE_P(
    Dumps, TooDeep,
    ::testing::Values(Deep{"header of 200000 levels", Top + "[" + Repeat("a.", 200000) + "a]\n", 3},
                      Deep{"array table header", "\n[[" + Repeat("a.", 16) + "a]]\n", 2},
                      Deep{"dotted key of 800 KB", Top + "x" + Repeat(".x", 400000) + " = 1\n", 3},
                      Deep{"quoted parts", Top + Repeat("'a'.", 17) + "\"b\" = 1\n", 3},
                      Deep{"arrays in arrays", Top + "x = " + Repeat("[", 100000) + "\n", 3},
                      Deep{"inline tables", Top + "x = " + Repeat("{a=", 20) + "1" + Repeat("}", 20) + "\n", 3},
                      Deep{"dotted keys in inline tables", Top + "x = " + Repeat("{a.b.c=", 6) + "1\n", 3}),
    [](const auto& c) { return tolvik::testing::CaseName(c.index, c.param.what); });

TEST(LoadLimits, DotsAndBracketsInsideStringsAndCommentsCountForNothing) {
  const std::string dump = Top +
                           "\n[[menu.entry]]\n"
                           "description = '" +
                           Repeat("[.", 30) +
                           "'\n"
                           "param_prompt = \"" +
                           Repeat("{.\\\"", 20) + "\"  # " + Repeat("[a.", 40) +
                           "\n"
                           "command = '''\n" +
                           Repeat("[[a.b.c.d.e]]\n", 3) + "'''\n";
  EXPECT_EQ(DumpLimitProblem(dump, "menus.toml"), "");
  const std::string deepAfter = dump + "[" + Repeat("a.", 20) + "a]\n";
  EXPECT_EQ(DumpLimitProblem(deepAfter, "menus.toml").substr(0, 14), "menus.toml:12:");
}

// The library reaches code it marks unreachable when it tests some of these
// characters (U+0494, U+00E9) for white space: wherever it looks for the end
// of an unquoted value (which runs on through quotes), and after a backslash
// in a basic string. In strings and comments they are the dump's own texts.
TEST(LoadLimits, ACharacterBeyondAsciiIsRefusedWhereTheLibraryWouldTestIt) {
  const std::string e = "\xC3\xA9";
  struct Case {
    std::string line;
    bool refused;
  };
  for (const Case& c : {Case{"[a.j\xD2\x94]", true}, Case{"x = " + e, true}, Case{"x = -'" + e + "'", true},
                        Case{"x = [1'" + e + "']", true}, Case{"x = \"\"\"a \\\n  " + e + "\"\"\"", true},
                        Case{"x = \"\\" + e + "\"", true}, Case{"\"\"\"k \\\n" + e + "\"\"\" = 1", true},
                        Case{"x = \"\"\"a\\ " + e + "\"\"\"", true}, Case{"x = '" + e + "'  # " + e, false},
                        Case{"x = '\'\'" + e + "\n" + e + "\'\'\''", false}, Case{"x = \"\\t" + e + "\"", false},
                        Case{"x = { a = '" + e + "', b = [\"" + e + "\"] }", false}}) {
    SCOPED_TRACE(c.line);
    const std::string problem = DumpLimitProblem(Top + c.line + "\n", "menus.toml");
    const std::string line = std::to_string(3 + std::count(c.line.begin(), c.line.end(), '\n'));
    EXPECT_EQ(problem, c.refused ? "menus.toml:" + line +
                                       ": a character beyond ASCII outside quotes and comments, where TOML has none"
                                 : "");
  }
}

// A mistake is one line, even where the library's message quotes a line end.
TEST(LoadLimits, TheLibrarysMessageStaysOnOneLine) {
  const LoadedDump dump = ParseDump(Top + "ask_params = fa\nx = 1\n", "menus.toml");
  ASSERT_EQ(dump.errors.size(), 1u);
  EXPECT_EQ(dump.errors[0], "menus.toml:3: Error while parsing boolean: expected 'false', saw 'fa\\n'");
}

TEST(LoadLimits, ADumpPastTheSizeIsRefusedAtTheLineWhereItPassesIt) {
  std::string dump = Top + "# " + std::string(MaxDumpBytes, 'x') + "\n";
  EXPECT_EQ(DumpLimitProblem(dump, "-"), "-:3: the dump is longer than the 128 MiB that mnu load reads");
  dump.resize(MaxDumpBytes);
  EXPECT_EQ(DumpLimitProblem(dump, "-"), "") << "the limit itself is allowed";
}

TEST(LoadLimits, TenThousandMenusLoad) {
  std::string dump;
  for (int i = 0; i < 10000; ++i)
    dump += "[[menu]]\nfile = 'M" + std::to_string(i) + ".MNU'\n\n[[menu.entry]]\ndescription = 'Menu " +
            std::to_string(i) +
            "'\ndrive = 'C'\npath = '\\USR\\BIN'\ncommand = 'LS'\nask_params = false\n"
            "raw = { 500 = '00' }\n\n";
  const LoadedDump loaded = ParseDump(dump, "menus.toml");
  EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
  EXPECT_EQ(loaded.menus.size(), 10000u);
}

}  // namespace
}  // namespace tolvik::mnu
