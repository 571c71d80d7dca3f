#pragma once
// The raw Win32 calls under the host file seam, as one table, as
// posix/file_calls.h is on Unix: the program runs on the real calls; a test
// may put its own entries in for a while, so that any failure it shows is
// one these calls can give (a Windows error code in GetLastError).

#include <windows.h>

#include <cstdint>

namespace tolvik::hostfs {

struct FileCalls {
  HANDLE (*Open)(const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags);
  BOOL (*Close)(HANDLE file);
  BOOL (*Flush)(HANDLE file);
  BOOL (*Attributes)(const wchar_t* path, WIN32_FILE_ATTRIBUTE_DATA* data);
  BOOL (*HandleInfo)(HANDLE file, BY_HANDLE_FILE_INFORMATION* info);
  // At an offset, as ReadFile and WriteFile with an OVERLAPPED position.
  BOOL (*Read)(HANDLE file, void* buf, DWORD n, DWORD* got, std::uint64_t offset);
  BOOL (*Write)(HANDLE file, const void* buf, DWORD n, DWORD* put, std::uint64_t offset);
  BOOL (*Delete)(const wchar_t* path);
  BOOL (*Move)(const wchar_t* from, const wchar_t* to, DWORD flags);
  BOOL (*SetAttributes)(const wchar_t* path, DWORD attributes);
  BOOL (*SetInfo)(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, void* info, DWORD size);
};

// The real calls.
const FileCalls& SystemCalls();
// The calls the seam makes now: the real ones unless replaced.
FileCalls& Calls();

}  // namespace tolvik::hostfs
