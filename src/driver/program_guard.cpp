/*
 * Tests mode bits alone, first on the file, then on each parent folder, and returns at the first
 * hit. Owners are not compared, and a path without facts is passed over.
 */
#include "driver/program_guard.h"

namespace tolvik {

namespace {

constexpr unsigned GroupOrOthersMayWrite = 0022;
constexpr unsigned Sticky = 01000;

}  // namespace

std::optional<std::string> OthersMayChangeProgram(const std::string& program, DriverHost& host) {
  const std::optional<HostFileFacts> file = host.Facts(program);
  if (file && (file->mode & GroupOrOthersMayWrite) != 0)
    return "program " + program + " can be written by its group or by others";
  std::string folder = program;
  for (;;) {
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos || folder == "/") return std::nullopt;
    // /usr/bin/x gives /usr/bin, /usr, then /; cutting at slash 0 would leave an empty path.
    folder = slash == 0 ? "/" : folder.substr(0, slash);
    const std::optional<HostFileFacts> facts = host.Facts(folder);
    if (facts && (facts->mode & GroupOrOthersMayWrite) != 0 && (facts->mode & Sticky) == 0)
      return "program " + program + " lies in " + folder + ", which its group or others may write";
  }
}

}  // namespace tolvik
