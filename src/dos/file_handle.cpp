/*
 * Takes a file from its assigned name through open, positioned reads and writes, and close. The
 * position, the cached length and the written flag are kept here and start afresh with each Open.
 * Length, Read and Write need an Open that succeeded.
 */
#include "dos/file_handle.h"

#include "dos/dos_errors.h"
#include "dos/dos_files.h"
#include "dos/dos_names.h"
#include "hostfs/host_files.h"

namespace tolvik::dos {

FileHandle::~FileHandle() {
  if (fd_ >= 0) hostfs::Close(fd_);
}

void FileHandle::Assign(std::string_view name) {
  if (fd_ >= 0) Close();  // an open handle would leak
  name_ = std::string(name.substr(0, MaxNameLength));
  folder_.clear();
}

void FileHandle::AssignIn(const std::string& hostFolder, std::string_view name) {
  Assign(name);
  // Set after Assign, which clears the folder.
  folder_ = hostFolder;
}

std::uint16_t FileHandle::Open(bool create, Access access) {
  if (fd_ >= 0) Close();  // reopening an open file closes it first
  pos_ = 0;
  length_.reset();
  dirty_ = false;
  return folder_.empty() ? OpenDosFile(name_, create, access, fd_) : OpenDosFileIn(folder_, name_, create, access, fd_);
}

std::uint16_t FileHandle::Close() {
  if (fd_ < 0) return FileNotOpen;
  const int syncErr = dirty_ ? hostfs::Sync(fd_) : 0;
  // Runs even when the flush failed, so that the descriptor is released; CloseResult weighs both
  // errors.
  const int closeErr = hostfs::Close(fd_);
  fd_ = -1;
  length_.reset();
  return CloseResult(syncErr, closeErr);
}

std::uint16_t FileHandle::CloseUnsynced() {
  dirty_ = false;
  return Close();
}

int FileHandle::Length(std::uint64_t& bytes) const {
  if (!length_) {
    if (const int err = hostfs::Length(fd_, bytes)) return err;
    length_ = bytes;
  }
  bytes = *length_;
  return 0;
}

int FileHandle::Read(void* data, std::size_t size, std::size_t& got) {
  const int err = hostfs::ReadAt(fd_, pos_, data, size, got);
  pos_ += got;
  return err;
}

int FileHandle::Write(const void* data, std::size_t size, std::size_t& put) {
  const int err = hostfs::WriteAt(fd_, pos_, data, size, put);
  pos_ += put;
  // With length 100 and position 90, writing 20 bytes moves both to 110; a length not yet asked
  // stays unset.
  if (length_ && pos_ > *length_) length_ = pos_;
  dirty_ = true;
  return err;
}

}  // namespace tolvik::dos
