#pragma once
// A program search path such as PATH: folders between colons, in order.

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// "/usr/bin::bin" -> {"/usr/bin", "", "bin"}: an empty entry, as at either
// end or between two colons, is kept; what it and a relative entry stand for
// is the caller's to say.
std::vector<std::string> SearchPathEntries(std::string_view path);

}  // namespace tolvik
