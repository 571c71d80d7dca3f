#pragma once
// The handle that RecordFile and TextFile share: the assigned DOS name, the
// host descriptor, the position in bytes, and whether it was written since
// it was opened (then Close flushes it to the disk first).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvik::dos {

// How an existing file is opened, as the DOS access modes 0 and 2.
enum class Access : std::uint8_t { ReadOnly = 0, ReadWrite = 2 };

class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  void Assign(std::string_view name);  // cut to MaxNameLength; an open handle is closed
  // A bare name in a host folder that the program did not get from DOS
  // (one the loop driver made for it), whatever its length.
  void AssignIn(const std::string& hostFolder, std::string_view name);
  const std::string& Name() const { return name_; }

  // Opens at position 0, creating or emptying the file when `create`; an
  // open handle is closed first. A DOS result.
  std::uint16_t Open(bool create, Access access = Access::ReadWrite);
  std::uint16_t Close();  // FileNotOpen when not open
  // Closes without flushing to the disk: for a file that is read back at
  // once and then removed, where a crash loses nothing worth the wait.
  std::uint16_t CloseUnsynced();
  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Position() const { return pos_; }

  // On an open handle: host error numbers, 0 for none. Reads and writes
  // start at the position and move it by the bytes moved. The length is
  // asked of the host once an open, as DOS keeps a file's size in its
  // handle; the handle's own writes move it on.
  int Length(std::uint64_t& bytes) const;
  int Read(void* data, std::size_t size, std::size_t& got);
  int Write(const void* data, std::size_t size, std::size_t& put);

 private:
  std::string name_;
  std::string folder_;  // empty: the name is a DOS name
  int fd_ = -1;
  std::uint64_t pos_ = 0;
  mutable std::optional<std::uint64_t> length_;  // once asked
  bool dirty_ = false;
};

}  // namespace tolvik::dos
