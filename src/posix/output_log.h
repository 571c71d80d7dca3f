#pragma once
// A program's messages into a file instead of the terminal.

#include <string>

namespace tolvik {

// Makes `path` a new file (0600, never over a name that is taken, no link
// followed) and this process's standard output and error. 0 or an errno
// value. For a child between fork and exec.
int SendOutputTo(const std::string& path);

}  // namespace tolvik
