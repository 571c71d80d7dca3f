#pragma once
// Where a program file really is: the folder of this program's own
// executable, and the file that a path's links lead to.

#include <optional>
#include <string>

namespace tolvik {

// The folder that holds the running program's executable.
std::optional<std::string> OwnProgramFolder();

// The path with every link followed and "." and ".." resolved; nothing
// when some part of it is missing.
std::optional<std::string> ResolvedPath(const std::string& path);

}  // namespace tolvik
