#pragma once
// How a script's command line becomes a /bin/sh command line. Menus store
// commands in upper case, as DOS did; the host's programs are in lower case.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/drive_table.h"
#include "hostfs/driver_host.h"

namespace tolvik {

// The command without a leading "CALL " or "COMMAND /C ", any number of
// them: both run the command and come back to the script.
std::string_view DropReturnPrefixes(std::string_view line);

// Drops a leading "CALL " or "COMMAND /C ", since every command returns to
// the script here. When the first word then names a program, it is replaced
// by that program's host path, quoted: a bare name is looked up as DOS does,
// in the current directory of the current drive first, then along the search
// path, ignoring case; a name with "\", "/" or a drive is a DOS path. The rest
// of the line, the parameters, is kept as it stands. A first word that names
// no program is left alone for /bin/sh to deal with.
std::string ShellLineFor(std::string_view line, const DriveTable& drives, DriverHost& host);

// A /bin/sh command line and the words it runs with as its arguments.
struct ShellCommand {
  std::string line;
  std::vector<std::string> args;  // $1 on
  bool operator==(const ShellCommand&) const = default;
};

// A locked shell's command: the command before the last ParamMark
// (base/launch_contract.h) as ShellLineFor makes it, and the typed words
// after it, split at blanks, as its arguments, which the line hands on as
// "$@": /bin/sh never reads their text as its own, whatever the menu's
// command leaves open (a quote, a backslash). A line without the mark is
// the command alone. Without a command the typed words run nothing: empty.
ShellCommand ShellLineWithPlainWords(std::string_view line, const DriveTable& drives, DriverHost& host);

// The typed words of a locked line, after its last ParamMark, split at
// blanks; none without the mark.
std::vector<std::string> TypedWords(std::string_view line);

// ShellLineWithPlainWords with the program that the line's first word names
// found already (nothing: none was found).
ShellCommand PlainWordsLine(std::string_view line, const std::optional<std::string>& program);

// `line` after "CALL " and "COMMAND /C ", its first word replaced by the
// host path `program`, quoted, when there is one.
std::string ShellLineOf(std::string_view line, const std::optional<std::string>& program);

// The word of `line` that names its program, after "CALL " and
// "COMMAND /C "; empty for a line without one.
std::string_view ProgramWord(std::string_view line);

// The host path of the program `name` as ShellLineFor finds it; nothing
// when none is found.
std::optional<std::string> FindProgram(std::string_view name, const DriveTable& drives, DriverHost& host);

}  // namespace tolvik
