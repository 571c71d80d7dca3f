#pragma once
// The seam's names are UTF-8 with "/" between levels; Windows takes UTF-16.

#include <optional>
#include <string>
#include <string_view>

namespace tolvik::hostfs {

// Empty when the text is no valid UTF-8 or holds a NUL.
std::optional<std::wstring> WideOf(std::string_view utf8);
// "\" comes back as "/".
std::string Utf8Of(std::wstring_view wide);

}  // namespace tolvik::hostfs
