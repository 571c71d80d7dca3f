#pragma once
// The batch file "()TEMP.BAT" that the outside loop runs after the shell ends.

#include <cstdint>
#include <string_view>

namespace tolvik {

inline constexpr std::string_view LaunchScriptName = "()TEMP.BAT";

// Index 0 writes the leaving form; 1 to EntryCount the command form for that entry.
void WriteLaunchScript(std::uint8_t entryIndex, std::string_view params);

}  // namespace tolvik
