/*
 * Fills the table of file calls with Win32 functions and thin wrappers. Callers go through
 * Calls(), whose table can be changed in place; assigning SystemCalls() to it restores the real
 * ones.
 */
#include "win32/win_calls.h"

namespace tolvik::hostfs {

namespace {

HANDLE OpenFile(const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  return ::CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
}

// Splits the offset into halves: 0x100000005 gives Offset 5 and OffsetHigh 1.
OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  where.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return where;
}

BOOL ReadAt(HANDLE file, void* buf, DWORD n, DWORD* got, std::uint64_t offset) {
  // This lives only until the return, so the handle must not be opened with FILE_FLAG_OVERLAPPED.
  OVERLAPPED where = At(offset);
  return ::ReadFile(file, buf, n, got, &where);
}

BOOL WriteAt(HANDLE file, const void* buf, DWORD n, DWORD* put, std::uint64_t offset) {
  OVERLAPPED where = At(offset);
  return ::WriteFile(file, buf, n, put, &where);
}

BOOL Attributes(const wchar_t* path, WIN32_FILE_ATTRIBUTE_DATA* data) {
  return ::GetFileAttributesExW(path, GetFileExInfoStandard, data);
}

// The order must match FileCalls: Close and Flush share a signature, so the compiler would not
// notice them swapped.
const FileCalls Real = {
    OpenFile, ::CloseHandle, ::FlushFileBuffers, Attributes,           ::GetFileInformationByHandle, ReadAt,
    WriteAt,  ::DeleteFileW, ::MoveFileExW,      ::SetFileAttributesW, ::SetFileInformationByHandle,
};

FileCalls Current = Real;

}  // namespace

const FileCalls& SystemCalls() { return Real; }
FileCalls& Calls() { return Current; }

}  // namespace tolvik::hostfs
