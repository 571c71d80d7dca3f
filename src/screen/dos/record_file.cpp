/*
 * Reads and writes fixed-size records in sequence through one host handle. Opening sets the record
 * size and the byte position, Read and Write advance that position, and Close syncs written data
 * before giving up the handle. A negative fd_ means closed.
 */
#include "screen/dos/dos_errors.h"
#include "screen/dos/dos_files.h"
#include "screen/dos/dos_names.h"
#include "posix/host_files.h"

namespace tolvik::dos {

RecordFile::~RecordFile() {
  // Neither syncs nor reports an error; Close does both.
  if (fd_ >= 0) hostfs::Close(fd_);
}

void RecordFile::Assign(std::string_view name) {
  if (fd_ >= 0) Close();  // an open handle would leak
  name_ = std::string(name.substr(0, MaxNameLength));
}

std::uint16_t RecordFile::Open(std::uint16_t recordSize, bool create) {
  if (fd_ >= 0) Close();  // reopening an open file closes it first
  // FileSize also divides by this value.
  recordSize_ = recordSize == 0 ? 1 : recordSize;  // a record has at least one byte
  pos_ = 0;
  dirty_ = false;
  return OpenDosFile(name_, create, fd_);
}

std::uint16_t RecordFile::Rewrite(std::uint16_t recordSize) { return Open(recordSize, true); }

std::uint16_t RecordFile::Reset(std::uint16_t recordSize) { return Open(recordSize, false); }

std::uint16_t RecordFile::FileSize(std::uint32_t& records) {
  records = 0;
  if (fd_ < 0) return FileNotOpen;
  std::uint64_t bytes = 0;
  if (const int err = hostfs::Length(fd_, bytes)) return DosErrorOf(err, IoKind::Read);
  records = static_cast<std::uint32_t>(bytes / recordSize_);  // a partial last record is not counted
  return Ok;
}

std::uint16_t RecordFile::Eof(bool& atEnd) {
  // Stays true on an error, so a loop that runs until the end stops.
  atEnd = true;
  if (fd_ < 0) return FileNotOpen;
  std::uint64_t bytes = 0;
  if (const int err = hostfs::Length(fd_, bytes)) return DosErrorOf(err, IoKind::Read);
  atEnd = pos_ >= bytes;
  return Ok;
}

std::uint16_t RecordFile::Read(void* record) {
  if (fd_ < 0) return FileNotOpen;
  std::size_t got = 0;
  const int err = hostfs::ReadAt(fd_, pos_, record, recordSize_, got);
  // Moves by the bytes obtained, even on a short read: with 128-byte records in a 300-byte file,
  // the third Read gets 44, leaves pos_ at 300 and returns DiskRead.
  pos_ += got;
  if (err != 0) return DosErrorOf(err, IoKind::Read);
  return got < recordSize_ ? DiskRead : Ok;
}

std::uint16_t RecordFile::Write(const void* record) {
  if (fd_ < 0) return FileNotOpen;
  std::size_t put = 0;
  const int err = hostfs::WriteAt(fd_, pos_, record, recordSize_, put);
  pos_ += put;
  // Set even after an error, as part of the record may have been written.
  dirty_ = true;
  if (err != 0) return DosErrorOf(err, IoKind::Write);
  return put < recordSize_ ? DiskWrite : Ok;
}

std::uint16_t RecordFile::Close() {
  if (fd_ < 0) return FileNotOpen;
  // Sync needs the open handle, and its error must not skip the close.
  const int syncErr = dirty_ ? hostfs::Sync(fd_) : 0;
  const int closeErr = hostfs::Close(fd_);
  fd_ = -1;
  return CloseResult(syncErr, closeErr);
}

std::uint16_t RecordFile::Erase() {
  if (fd_ >= 0) Close();  // the name is erased, not an open handle
  return EraseFile(name_);
}

}  // namespace tolvik::dos
