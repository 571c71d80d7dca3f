/*
 * Writes text in sequence through one host handle. Rewrite opens the assigned name and starts at
 * byte 0, each Write continues at pos_, and Close syncs and gives up the handle.
 */
#include "screen/dos/dos_errors.h"
#include "screen/dos/dos_files.h"
#include "screen/dos/dos_names.h"
#include "posix/host_files.h"

namespace tolvik::dos {

TextFile::~TextFile() {
  if (fd_ >= 0) hostfs::Close(fd_);
}

void TextFile::Assign(std::string_view name) {
  if (fd_ >= 0) Close();  // an open handle would leak
  name_ = std::string(name.substr(0, MaxNameLength));
}

std::uint16_t TextFile::Rewrite() {
  if (fd_ >= 0) Close();
  pos_ = 0;
  dirty_ = false;
  return OpenDosFile(name_, true, fd_);
}

std::uint16_t TextFile::Write(std::string_view s) {
  if (fd_ < 0) return FileNotOpen;
  std::size_t put = 0;
  const int err = hostfs::WriteAt(fd_, pos_, s.data(), s.size(), put);
  pos_ += put;
  dirty_ = true;
  return DosErrorOf(err, IoKind::Write);
}

std::uint16_t TextFile::Write(char c) { return Write(std::string_view(&c, 1)); }

std::uint16_t TextFile::WriteLn() { return Write("\r\n"); }

std::uint16_t TextFile::WriteLn(std::string_view s) {
  const std::uint16_t result = Write(s);
  // After a failed write its code is returned and no line end is attempted.
  return result != Ok ? result : WriteLn();
}

std::uint16_t TextFile::Close() {
  if (fd_ < 0) return FileNotOpen;
  const int syncErr = dirty_ ? hostfs::Sync(fd_) : 0;
  const int closeErr = hostfs::Close(fd_);
  // Cleared even when closing fails, so the destructor does not close the same handle again.
  fd_ = -1;
  return CloseResult(syncErr, closeErr);
}

}  // namespace tolvik::dos
