#pragma once
// DOS wildcards: "*" matches any run of characters, "?" any one.

#include <string_view>

namespace tolvik {

// DOS wildcard match, ignoring the case of a-z: "*" matches any run of
// characters, "?" any one, and a pattern ending in ".*" also matches a name
// without an extension, as "*.*" matches every file on DOS.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace tolvik
