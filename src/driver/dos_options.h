#pragma once
// The options of `menu` for DOS programs: --dos-drive L=FOLDER,
// --dosbox PROGRAM and --dosbox-conf FILE, each also as --name=VALUE.

#include <string>
#include <string_view>

#include "driver/dos_program.h"
#include "driver/options.h"

namespace tolvik {

// What the option wants: "LETTER=FOLDER", "PROGRAM" or "FILE".
std::string DosOptionValue(std::string_view name);

// Takes option `name` with its value into `options`; false with
// `options.error` set when the value is no good.
bool TakeDosOption(std::string_view name, std::string_view value, DriverOptions& options);

// What runs the DOS programs: a relative path in the options is taken from
// `startDir`, since DOSBox runs elsewhere; a bare program name stays, to be
// looked up along the search path.
DosBoxSettings DosBoxSettingsFrom(const DriverOptions& options, const std::string& startDir);

}  // namespace tolvik
