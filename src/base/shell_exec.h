#pragma once
// A /bin/sh line that runs one program in the shell's place: the shell then
// does not fork again, and the program is the driver's own child.

#include <string>
#include <string_view>

namespace tolvik {

// "exec " + line when the line is one simple command whose program is a
// single-quoted absolute path (as the driver writes a program it found) and
// nothing outside quotes joins further commands to it (; & | ( ) or a line
// break). Any other line is given back as it stands, for the shell to run
// as it would.
std::string ExecInPlace(std::string_view line);

}  // namespace tolvik
