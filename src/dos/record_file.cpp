/*
 * Moves fixed-size records through one file handle and turns the handle's error numbers into DOS
 * results. Rewrite and Reset both go through Open, which sets the record size that FileSize, Read
 * and Write work with. Erase goes by the handle's name and needs no open file.
 */
#include "dos/dos_errors.h"
#include "dos/dos_files.h"

namespace tolvik::dos {

std::uint16_t RecordFile::Open(std::uint16_t recordSize, bool create, Access access) {
  recordSize_ = recordSize == 0 ? 1 : recordSize;  // a record has at least one byte
  return handle_.Open(create, access);
}

std::uint16_t RecordFile::Rewrite(std::uint16_t recordSize) { return Open(recordSize, true, Access::ReadWrite); }

std::uint16_t RecordFile::Reset(std::uint16_t recordSize, Access access) { return Open(recordSize, false, access); }

std::uint16_t RecordFile::FileSize(std::uint32_t& records) {
  records = 0;
  if (!handle_.IsOpen()) return FileNotOpen;
  std::uint64_t bytes = 0;
  if (const int err = handle_.Length(bytes)) return DosErrorOf(err, IoKind::Read);
  // Whole division: 300 bytes in records of 128 give 2.
  records = static_cast<std::uint32_t>(bytes / recordSize_);  // a partial last record is not counted
  return Ok;
}

std::uint16_t RecordFile::Eof(bool& atEnd) {
  // Set before the checks, so a loop that runs until the end also stops when the file is closed or
  // its length cannot be had.
  atEnd = true;
  if (!handle_.IsOpen()) return FileNotOpen;
  std::uint64_t bytes = 0;
  if (const int err = handle_.Length(bytes)) return DosErrorOf(err, IoKind::Read);
  atEnd = handle_.Position() >= bytes;
  return Ok;
}

std::uint16_t RecordFile::Read(void* record) {
  if (!handle_.IsOpen()) return FileNotOpen;
  std::size_t got = 0;
  if (const int err = handle_.Read(record, recordSize_, got)) return DosErrorOf(err, IoKind::Read);
  // Fewer bytes than a record count as DiskRead even without an error from the handle.
  return got < recordSize_ ? DiskRead : Ok;
}

std::uint16_t RecordFile::Write(const void* record) {
  if (!handle_.IsOpen()) return FileNotOpen;
  std::size_t put = 0;
  if (const int err = handle_.Write(record, recordSize_, put)) return DosErrorOf(err, IoKind::Write);
  return put < recordSize_ ? DiskWrite : Ok;
}

std::uint16_t RecordFile::Erase() {
  if (handle_.IsOpen()) handle_.Close();  // the name is erased, not an open handle
  return EraseFile(handle_.Name());
}

}  // namespace tolvik::dos
