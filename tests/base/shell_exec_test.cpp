// Which /bin/sh lines may run their program in the shell's place.

#include "base/shell_exec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvik {
namespace {

struct ExecCase {
  const char* name;
  const char* line;
  bool exec;
};

class ExecLine : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecLine, RunsInTheShellsPlaceOnlyWhenNothingFollows) {
  const std::string line = GetParam().line;
  // A refused line must come back unchanged, so the shell still runs it as written.
  EXPECT_EQ(ExecInPlace(line), GetParam().exec ? "exec " + line : line);
}

// exec replaces the shell, so a line qualifies only when it is a single command starting with a
// quoted program path. Operators inside quotes or behind a backslash are plain text and do no
// harm, and a redirection is allowed because the shell applies it before exec. Refusing is the
// cautious answer: the line with $(echo x) is left to run in the ordinary way.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecLine,
    ::testing::Values(ExecCase{"found_program", "'/usr/bin/true'", true},
                      ExecCase{"with_parameters", "'/usr/bin/vim' notes.TXT -R", true},
                      ExecCase{"redirection", "'/usr/bin/ls' > list.txt", true},
                      ExecCase{"operators_inside_quotes", "'/usr/bin/echo' 'a;b' \"c|d\" e\\&f", true},
                      ExecCase{"quote_inside_the_path", "'/srv/it'\\''s' x", true},
                      // A second command would never run after exec.
                      ExecCase{"sequence", "'/usr/bin/make'; echo done", false},
                      ExecCase{"and_list", "'/usr/bin/make' && echo done", false},
                      ExecCase{"or_list", "'/usr/bin/make' || echo failed", false},
                      ExecCase{"pipeline", "'/usr/bin/ls' | less", false},
                      ExecCase{"background", "'/usr/bin/sleep' 5 &", false},
                      ExecCase{"parentheses", "'/usr/bin/ls' $(echo x)", false},
                      ExecCase{"line_break", "'/usr/bin/ls'\necho x", false},
                      ExecCase{"operator_after_closing_quote", "'/usr/bin/echo' 'a';b", false},
                      ExecCase{"unbalanced_quote", "'/usr/bin/echo' \"a", false},
                      // Not a program the driver found: the shell looks it up, builtins included.
                      ExecCase{"bare_word", "cd /tmp", false}, ExecCase{"assignment", "X=1 '/usr/bin/env'", false},
                      ExecCase{"empty", "", false}),
    [](const ::testing::TestParamInfo<ExecCase>& param) { return std::string(param.param.name); });

using Words = std::optional<std::vector<std::string>>;

struct WordsCase {
  const char* name;
  // A std::string, unlike the const char* of ExecCase, can carry the NUL byte of the nul_in_quotes
  // case, whose length of 17 is given by hand.
  std::string line;
  Words words;
};

class PlainWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(PlainWords, AreTheWordsTheShellWouldMakeOrNothing) {
  // No value means that the line needs the shell; it is not the same as an empty list of words.
  EXPECT_EQ(PlainCommandWords(GetParam().line), GetParam().words);
}

// The words must be exactly those the shell would pass, so anything it might expand gives nothing.
// Single quotes make every character plain except NUL, and '' is a word of its own. Adjacent
// pieces join: 'it'\''s' is it, an escaped quote and s, giving it's. A backslash makes a blank, a
// dollar sign or another backslash plain, but one before a line break or at the end is refused.
// Double quotes, which ExecInPlace accepts, are refused here.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainWords,
    ::testing::Values(
        WordsCase{"found_program", "'/usr/bin/true'", Words{{"/usr/bin/true"}}},
        WordsCase{"plain_parameters", "'/usr/bin/ls' -l --color=never a/b.TXT x,y:z+1@h%2_",
                  Words{{"/usr/bin/ls", "-l", "--color=never", "a/b.TXT", "x,y:z+1@h%2_"}}},
        WordsCase{"blanks_and_tabs", "'/bin/echo' \t a   b  ", Words{{"/bin/echo", "a", "b"}}},
        WordsCase{"quoted_words", "'/bin/echo' 'a b' '$HOME' '*' ';' '' 'it'\\''s'",
                  Words{{"/bin/echo", "a b", "$HOME", "*", ";", "", "it's"}}},
        WordsCase{"quote_inside_the_path", "'/srv/it'\\''s' x", Words{{"/srv/it's", "x"}}},
        WordsCase{"quoted_line_break", "'/bin/echo' 'a\nb'", Words{{"/bin/echo", "a\nb"}}},
        WordsCase{"quoted_letters_beyond_ascii", "'/bin/echo' '\xc3\xa9'", Words{{"/bin/echo", "\xc3\xa9"}}},
        // Everything else is the shell's to read.
        WordsCase{"variable", "'/bin/echo' $HOME", std::nullopt},
        WordsCase{"wildcard", "'/bin/ls' *.TXT", std::nullopt}, WordsCase{"bracket", "'/bin/ls' [ab]", std::nullopt},
        WordsCase{"tilde", "'/bin/ls' ~", std::nullopt}, WordsCase{"comment", "'/bin/echo' a #b", std::nullopt},
        WordsCase{"redirection", "'/usr/bin/ls' > list.txt", std::nullopt},
        WordsCase{"double_quotes", "'/bin/echo' \"a\"", std::nullopt},
        WordsCase{"backslash", "'/bin/echo' a\\ b \\$ \\\\", Words{{"/bin/echo", "a b", "$", "\\"}}},
        WordsCase{"backslash_at_the_end", "'/bin/echo' a\\", std::nullopt},
        WordsCase{"backslash_line_break", "'/bin/echo' a\\\nb", std::nullopt},
        WordsCase{"backquote", "'/bin/echo' `id`", std::nullopt},
        WordsCase{"sequence", "'/usr/bin/make'; echo done", std::nullopt},
        WordsCase{"braces_and_bang", "'/bin/echo' {a,b} !", std::nullopt},
        WordsCase{"unbalanced_quote", "'/bin/echo' 'a", std::nullopt},
        WordsCase{"control_character", "'/bin/echo' a\rb", std::nullopt},
        WordsCase{"letters_beyond_ascii", "'/bin/echo' \xc3\xa9", std::nullopt},
        WordsCase{"nul_in_quotes", std::string("'/bin/echo' 'a\0b'", 17), std::nullopt},
        // Not a program the driver found.
        WordsCase{"bare_word", "cd /tmp", std::nullopt}, WordsCase{"relative", "'bin/x'", std::nullopt},
        WordsCase{"assignment", "X=1 '/usr/bin/env'", std::nullopt}, WordsCase{"empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<WordsCase>& param) { return std::string(param.param.name); });

TEST(ShellEnvironment, IsWhatTheShellExportsToItsPrograms) {
  // The first five after HOME include four that must vanish, as a-b, 1A, the empty name and the
  // one beyond ASCII are no shell variable names. DUP is given twice to test which value and which
  // place win.
  const std::vector<std::string> given = {
      "HOME=/h", "a-b=1", "1A=2",     "=3",     "\xc3\x9c=4", "_a=5",  "A1=6",     "DUP=1",
      "IFS=x",   "E=",    "OPTIND=5", "PPID=1", "PWD=/old",   "DUP=2", "OLDPWD=/o"};
  // A repeated name keeps its first place but takes its last value, so DUP=2 stands before IFS.
  // IFS and OPTIND return to the shell's starting values, blank, tab and line feed for the one and
  // 1 for the other. PPID and PWD come from the arguments 42 and /here, each in its old place,
  // while OLDPWD and the empty E pass through.
  EXPECT_EQ(ShellEnvironment(given, 42, "/here"),
            (std::vector<std::string>{"HOME=/h", "_a=5", "A1=6", "DUP=2", "IFS= \t\n", "E=", "OPTIND=1", "PPID=42",
                                      "PWD=/here", "OLDPWD=/o"}));
  // PWD is always there; IFS, OPTIND and PPID only where they were.
  EXPECT_EQ(ShellEnvironment({"PATH=/bin"}, 42, "/here"), (std::vector<std::string>{"PATH=/bin", "PWD=/here"}));
  // PWD is added even when the folder given is empty.
  EXPECT_EQ(ShellEnvironment({}, 42, ""), (std::vector<std::string>{"PWD="}));
}

}  // namespace
}  // namespace tolvik
