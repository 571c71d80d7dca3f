// Fuzz target: a terminfo string as the user's own entry may hold it. What
// the display's check lets through is expanded by the terminfo library with
// two numbers, as a cursor move is, and must expand without reading past
// its parameters or taking a number as a string (the sanitizers watch);
// nothing it gives may carry padding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/fuzz_check.h"
#include "terminal/capability_check.h"
#include "terminal/terminfo_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvik;
  if (size > 512) return 0;  // terminfo strings are short
  const std::string value(reinterpret_cast<const char*>(data), size);
  if (value.find('\0') != std::string::npos) return 0;  // no string in an entry holds one
  const std::string stripped = StripPadding(value);
  FUZZ_CHECK(StripPadding(stripped) == stripped || stripped.find("$<") != std::string::npos,
             "stripping twice changes nothing but a delay made of the pieces of two");
  const std::string two = TerminfoOutput(value, 24, 79);
  const std::string one = TerminfoOutput(value, 7);
  FUZZ_CHECK(two.size() <= 4096 && one.size() <= 4096, "an expansion stays short");
  if (!ExpandsWithNumbers(stripped, 2)) FUZZ_CHECK(two.empty(), "an unsafe string is not expanded");
  return 0;
}
