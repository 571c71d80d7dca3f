#pragma once
// The DOS command interpreter's own messages, word for word as users know them.

#include <string_view>

namespace tolvik {

inline constexpr std::string_view InvalidDriveMessage = "Invalid drive specification\n";  // a drive not mapped
inline constexpr std::string_view InvalidDirectoryMessage = "Invalid directory\n";        // no such directory

}  // namespace tolvik
