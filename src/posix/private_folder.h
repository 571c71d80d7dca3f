#pragma once
// A folder that only this user can enter, for the files that the driver
// hands to the programs it starts, so that no other user can read or swap
// them: under XDG_RUNTIME_DIR, else TMPDIR, else /tmp.

#include <optional>
#include <string>
#include <string_view>

namespace tolvik {

// A new folder with mode 0700 named "<prefix>-XXXXXX"; empty with `error`
// set when none can be made.
std::optional<std::string> MakePrivateFolder(std::string_view prefix, std::string& error);

// Removes the folder and what the programs left in it (files and folders
// within, links not followed). Empty, or the reason it failed.
std::string RemovePrivateFolder(const std::string& folder);

}  // namespace tolvik
