#pragma once
// The batch file that the outside loop runs after the shell ends, as
// base/launch_contract.h has it.

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvik {

// The host folder that the loop driver made for the script; without one
// (the shell run alone) it goes into the start directory, and a locked
// shell writes none.
void SetLaunchScriptFolder(std::string hostFolder);

// Index 0 writes the leaving form; 1 to EntryCount the command form for that entry.
void WriteLaunchScript(std::uint8_t entryIndex, std::string_view params);

}  // namespace tolvik
