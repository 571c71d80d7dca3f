#pragma once
// How `menu`, `mnu` and `tolvik` word a mistake on their command lines,
// which all read with getopt_long, opterr off and ":" first among the short options.

#include <getopt.h>

#include <string>
#include <string_view>

namespace tolvik {

// What the option with code `code` (its letter, or its long option's code)
// wants as its value: "FOLDER", "LETTER=FOLDER".
using OptionValueName = std::string (*)(int code);

// The mistake that getopt_long has just reported as `result` (':' for a
// missing value, '?' for anything else), read from its `optopt`; `lastRead`
// is the argument it read last, argv[optind - 1]. A long option is named as
// typed, a short one by its letter alone, also inside a bundle ("-xV").
std::string OptionMistake(int result, std::string_view lastRead, const option* longOptions, OptionValueName needs);

}  // namespace tolvik
