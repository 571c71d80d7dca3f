#pragma once
// What the shell leaves for the outside loop `menu`, which both sides keep
// to: a DOS batch file in the folder that the loop names to the shell
// (base/driver_mark.h), or in the start directory of a shell run alone.

#include <string>
#include <string_view>

#include "base/host_text.h"

namespace tolvik {

inline constexpr std::string_view LaunchScriptName = "()TEMP.BAT";

// Every line of the script ends so, the last one too.
inline constexpr std::string_view LaunchLineEnd = "\r\n";

// A locked shell (base/driver_mark.h) puts this byte in place of the blank
// between an entry's command and the parameters that the user typed, which
// can never hold it; the locked driver passes what follows it to the command
// as plain words, and the command before it as the menu has it.
inline constexpr char ParamMark = '\x1F';

// A locked shell's script starts with this remark and the entry's
// description (up to a BatchLineBreakers byte), which DOS passes over and
// the locked driver takes for its audit log.
inline constexpr std::string_view EntryRemark = "REM ";

// The script's text is in code page 437, the shell's own character set, in
// both directions: the user's typing as it is, and every host name (the
// start directory) converted from UTF-8 as it is written. The driver reads
// every line back into UTF-8, byte by byte, without guessing.
inline std::string LaunchLineOnHost(std::string_view line) { return Cp437ToUtf8(line); }

// The bytes that end or split a batch line (NUL, CR, LF, Ctrl+Z): no text
// goes into the script with one of them.
inline constexpr std::string_view BatchLineBreakers{"\0\r\n\x1A", 4};
inline bool FitsBatchLine(std::string_view text) {
  return text.find_first_of(BatchLineBreakers) == std::string_view::npos;
}

}  // namespace tolvik
