#pragma once
// DOS services over the host file system. The host's root is drive C, names
// are looked up without regard to case, and every operation gives back an
// I/O result: 0, a DOS error code, or 100 short read, 101 short write (disk
// full), 103 file not open. A caller that does not handle a result passes it
// to Check, which ends the program with the run-time error report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/file_handle.h"

namespace tolvik::dos {

enum Result : std::uint16_t {
  Ok = 0,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  NoMoreFiles = 18,
  DiskRead = 100,
  DiskWrite = 101,
  FileNotOpen = 103,
};

// Directory entry attributes.
inline constexpr std::uint8_t ReadOnlyAttr = 0x01;
inline constexpr std::uint8_t HiddenAttr = 0x02;
inline constexpr std::uint8_t DirectoryAttr = 0x10;
inline constexpr std::uint8_t ArchiveAttr = 0x20;

// Names and patterns are cut to this length, as DOS file variables hold them.
inline constexpr std::size_t MaxNameLength = 79;

// Ends the program with "Runtime error N" unless the result is 0.
void Check(std::uint16_t result);

// "C:\home\ann\menus" for /home/ann/menus; "C:\" at the root.
std::string CurrentDirectory();

// One directory search for a name of at most 79 characters, "*" and "?"
// being wildcards: 0 when an entry matches. With attribute 32 plain files
// match, directories and hidden files do not.
std::uint16_t FindFirst(std::string_view pattern, std::uint8_t attr);
// The same, giving the host name of the first match (in name order).
std::uint16_t FindFirst(std::string_view pattern, std::uint8_t attr, std::string& found);

// The attributes of a file; a file without any write permission bit is read-only.
std::uint16_t GetAttributes(std::string_view name, std::uint8_t& attr);

// Erases a file by its DOS name: 2 when it is missing, 3 when its directory
// is, 5 for a read-only file or a directory.
std::uint16_t EraseFile(std::string_view name);

// Replaces `to` by `from` in one step; an existing `to` is replaced under
// its own spelling, and a read-only one is refused with 5.
std::uint16_t RenameFile(std::string_view from, std::string_view to);

// A file of fixed-size records.
class RecordFile {
 public:
  void Assign(std::string_view name) { handle_.Assign(name); }  // at most 79 characters
  const std::string& Name() const { return handle_.Name(); }

  std::uint16_t Rewrite(std::uint16_t recordSize);  // create, emptying an existing file
  // Opens an existing file, for reading and writing unless asked otherwise.
  std::uint16_t Reset(std::uint16_t recordSize, Access access = Access::ReadWrite);
  std::uint16_t FileSize(std::uint32_t& records);
  std::uint16_t Eof(bool& atEnd);
  std::uint16_t Read(void* record);         // 100 when less than a whole record is left
  std::uint16_t Write(const void* record);  // 101 when the disk takes less
  std::uint16_t Close() { return handle_.Close(); }
  std::uint16_t Erase();  // closes the file first if it is open
  bool IsOpen() const { return handle_.IsOpen(); }

 private:
  std::uint16_t Open(std::uint16_t recordSize, bool create, Access access);

  FileHandle handle_;
  std::uint16_t recordSize_ = 128;
};

// A text file for writing.
class TextFile {
 public:
  void Assign(std::string_view name) { handle_.Assign(name); }
  void AssignIn(const std::string& hostFolder, std::string_view name) { handle_.AssignIn(hostFolder, name); }
  std::uint16_t Rewrite() { return handle_.Open(true); }
  std::uint16_t Write(std::string_view s);
  std::uint16_t Write(char c);
  std::uint16_t WriteLn();  // 13, 10
  std::uint16_t WriteLn(std::string_view s);
  std::uint16_t Close() { return handle_.Close(); }
  std::uint16_t CloseUnsynced() { return handle_.CloseUnsynced(); }  // see FileHandle
  bool IsOpen() const { return handle_.IsOpen(); }

 private:
  FileHandle handle_;
};

}  // namespace tolvik::dos
