#pragma once
// The start directory as the shell records it in HomeDir and writes it into
// the launch script: its DOS path in code page 437. A directory whose name
// cannot be written so is refused before the program starts, never cut or
// written as the host spells it.

#include <string>

namespace tolvik {

// The exit code of a refused start directory: the shell never started.
inline constexpr int StartDirRefused = 2;

struct StartDir {
  std::string Dos;      // "C:\home\ann\menus", in code page 437
  std::string Refusal;  // empty, or the one line that names the directory and why
};

// The current directory. Refused when its name holds a character that code
// page 437 cannot show (control codes such as a line feed included), when
// its DOS form does not fit HomeDir's 255 characters, or when the script's
// "CD" would not lead back to it: a backslash in it, a blank at its end.
StartDir ReadStartDir();

}  // namespace tolvik
