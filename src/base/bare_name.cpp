/*
 * Tests a name byte by byte and refuses it at the first unfit one; length is not checked, so an
 * empty name passes.
 */
#include "base/bare_name.h"

namespace tolvik {

namespace {

constexpr std::string_view NotInDosNames = "\\/:*?\"+,;<=>[]|";

bool FitsDosName(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte != 0x7F && NotInDosNames.find(c) == std::string_view::npos;
}

}  // namespace

bool IsBareFileName(std::string_view fileName) {
  if (fileName == "." || fileName == "..") return false;
  for (char c : fileName)
    if (!FitsDosName(c)) return false;
  return true;
}

}  // namespace tolvik
