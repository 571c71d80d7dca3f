#pragma once
// How DOS names meet the host file system: names are looked up without
// regard to case, "*" and "?" are wildcards, and the host's root is drive C.

#include <optional>
#include <string>
#include <string_view>

#include "ascii.h"

namespace tolvik {

// The entry of directory `dir` whose name equals `name` ignoring the case of
// a-z; an exact match wins over others. Empty when there is none or the
// directory cannot be read.
std::optional<std::string> FindNameNoCase(const std::string& dir, std::string_view name);

// DOS wildcard match, ignoring the case of a-z: "*" matches any run of
// characters, "?" any one, and a pattern ending in ".*" also matches a name
// without an extension, as "*.*" matches every file on DOS.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// "/home/ann/menus" -> "C:\home\ann\menus"; "/" -> "C:\".
std::string DosPathOf(std::string_view hostPath);

}  // namespace tolvik
