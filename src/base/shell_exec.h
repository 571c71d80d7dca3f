#pragma once
// A /bin/sh line that runs one program in the shell's place: the shell then
// does not fork again, and the program is the driver's own child.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// "exec " + line when the line is one simple command whose program is a
// single-quoted absolute path (as the driver writes a program it found) and
// nothing outside quotes joins further commands to it (; & | ( ) or a line
// break). Any other line is given back as it stands, for the shell to run
// as it would.
std::string ExecInPlace(std::string_view line);

// The word that stands, alone, for the arguments a line is run with: /bin/sh
// gives each of them as one word of its own, and never reads their text as
// its own syntax.
inline constexpr std::string_view ArgumentsWord = "\"$@\"";

// The arguments that /bin/sh would run the program of `exec LINE` with,
// when it would do nothing else with the line: the program a single-quoted
// absolute path, as ExecInPlace takes it, and every word made of
// single-quoted text, plain characters (letters, digits and
// % + , - . / : = @ _) and printable ASCII characters after a backslash,
// blanks between them. Nothing for any other line (an expansion, a
// redirection, a double quote, a control character, a letter other than
// ASCII outside quotes), which is left to /bin/sh. An ArgumentsWord between
// blanks stands for `args`, the line's arguments.
std::optional<std::vector<std::string>> PlainCommandWords(std::string_view line,
                                                          const std::vector<std::string>& args = {});

// The environment that /bin/sh hands the programs it runs, from the
// "NAME=value" settings it starts with: a setting whose name is no shell
// name (letters, digits and _ of ASCII, no digit first) is left out, of two
// with one name the last counts, IFS is " \t\n" and OPTIND 1 where they are
// set, PPID is `parent` where it is set, and PWD is always `pwd`.
std::vector<std::string> ShellEnvironment(const std::vector<std::string>& settings, long parent,
                                          const std::string& pwd);

}  // namespace tolvik
