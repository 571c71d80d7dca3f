#pragma once
// What the shell leaves for the outside loop `menu`, which both sides keep
// to: a DOS batch file in the directory the shell was started in.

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

// The script's text is in code page 437, the shell's own character set, as
// the user typed it; a line reaches the host in UTF-8. Text that is already
// UTF-8, such as a start directory taken over from the host, stays as it is.
inline std::string LaunchLineOnHost(std::string_view line) { return HostTextOf(line); }

}  // namespace tolvik
