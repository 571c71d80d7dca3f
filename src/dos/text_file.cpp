/*
 * Writes text as bytes through the handle; the character and line-end forms all go through the
 * string_view Write, which checks that the file is open.
 */
#include "dos/dos_errors.h"
#include "dos/dos_files.h"

namespace tolvik::dos {

std::uint16_t TextFile::Write(std::string_view s) {
  if (!handle_.IsOpen()) return FileNotOpen;
  std::size_t put = 0;
  return DosErrorOf(handle_.Write(s.data(), s.size(), put), IoKind::Write);
}

std::uint16_t TextFile::Write(char c) { return Write(std::string_view(&c, 1)); }

std::uint16_t TextFile::WriteLn() { return Write("\r\n"); }

std::uint16_t TextFile::WriteLn(std::string_view s) {
  const std::uint16_t result = Write(s);
  return result != Ok ? result : WriteLn();
}

}  // namespace tolvik::dos
