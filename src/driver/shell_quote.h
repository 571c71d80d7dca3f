#pragma once
// Quoting for /bin/sh, so that a file name stays one word and nothing in it
// is expanded.

#include <string>
#include <string_view>

namespace tolvik {

// 'it'\''s' for it's: single quotes, each quote inside closed, escaped, reopened.
std::string QuoteForShell(std::string_view word);

}  // namespace tolvik
