// Fuzz target: a terminfo file of any bytes, every capability the program
// asks for read from it and expanded, and the bytes themselves expanded as
// a capability. Nothing is read outside the bytes, and an expansion grows
// by a bounded amount for each byte of its capability.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/fuzz_check.h"
#include "terminal/capability_check.h"
#include "terminal/terminfo_entry.h"
#include "terminal/terminfo_params.h"

namespace {

constexpr const char* Names[] = {"bel", "clear", "el",   "hpa",   "cup",   "cvvis", "ech",  "sgr0", "kcud1", "rep",
                                 "vpa", "kDC",   "kLFT", "setaf", "setab", "kf1",   "kf10", "kf63", "Ss",    "kUP5"};

void Expand(std::string_view capability) {
  for (const int p : {0, 7, 255, -1}) {
    const int params[] = {p, 'X'};
    const std::string out = tolvik::ExpandTerminfo(capability, params);
    // The widest single conversion (a printf field) stays under 64 bytes.
    FUZZ_CHECK(out.size() <= 64 * (capability.size() + 1), "an expansion grows without bound");
    FUZZ_CHECK(tolvik::StripPadding(out).size() <= out.size(), "taking out padding adds bytes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Expand(bytes);
  if (const std::optional<tolvik::TerminfoEntry> entry = tolvik::TerminfoEntry::Parse(bytes)) {
    for (const char* name : Names) {
      if (const char* value = entry->String(name)) {
        FUZZ_CHECK(std::string_view(value).size() < size, "a string longer than the file");
        FUZZ_CHECK(entry->IsStringName(name), "a string under a name that is none");
        Expand(value);
      }
    }
    for (const char* name : {"am", "xenl", "bce", "AX"}) entry->Flag(name);
    for (const char* name : {"cols", "lines", "colors", "RGB"}) entry->Number(name);
  }
  return 0;
}
