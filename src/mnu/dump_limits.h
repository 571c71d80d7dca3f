#pragma once
// What `mnu load` refuses before the TOML library sees the text: a dump
// larger than it reads, and nesting deeper than a dump can hold (a table
// header or a dotted key of many levels, arrays and inline tables inside
// each other), which could exhaust the stack of any parser that recurses,
// and characters beyond ASCII outside strings and comments, which TOML does
// not allow there and the library does not test soundly. The last two are
// found by the one scan of driver/toml_guard.h.

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvik::mnu {

// 128 MiB: room for 10,000 menus of 24 entries with every text at its
// longest, and far more than any real menu folder.
inline constexpr std::size_t MaxDumpBytes = std::size_t{128} << 20;
// Levels of tables, arrays and keys; a dump needs 4 ([[menu.entry]], raw = {}).
inline constexpr std::size_t MaxDumpNesting = 16;

// "LABEL:LINE: message" for the first limit the text passes; empty when it
// passes none.
std::string DumpLimitProblem(std::string_view text, const std::string& label);

}  // namespace tolvik::mnu
