// Which /bin/sh lines may run their program in the shell's place.

#include "base/shell_exec.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(ExecInPlace(line), GetParam().exec ? "exec " + line : line);
}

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

}  // namespace
}  // namespace tolvik
