#pragma once
// The lines of a DOS batch file.

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// Splits at line feeds, dropping the carriage return before each; a Ctrl+Z
// (code 26) ends the file, as DOS text files may. A last line without a line
// end still counts. Lines come back in the host's UTF-8, as
// base/launch_contract.h has it.
std::vector<std::string> SplitBatchLines(std::string_view text);

}  // namespace tolvik
