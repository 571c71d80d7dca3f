#pragma once
// A scratch folder for the Win32 seam's tests, made current while it lives.

#include <windows.h>

#include <string>
#include <vector>

#include "hostfs/host_files.h"
#include "hostfs/host_save.h"

namespace tolvik::testing {

class WinScratch {
 public:
  WinScratch() {
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    hostfs::CurrentDir(before_);
    std::wstring dir =
        std::wstring(temp) + L"tolvik-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++count_);
    ::CreateDirectoryW(dir.c_str(), nullptr);
    ::SetCurrentDirectoryW(dir.c_str());
    hostfs::CurrentDir(path_);
  }
  ~WinScratch() {
    std::vector<std::string> names;
    hostfs::ListDirectory(path_, names);
    for (const std::string& name : names) {
      hostfs::SetPermissions(path_ + "/" + name, 0666);
      hostfs::Unlink(path_ + "/" + name);
    }
    hostfs::ChangeDir(before_);
    ::RemoveDirectoryA(path_.c_str());
  }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  static inline int count_ = 0;
  std::string before_;
  std::string path_;
};

// A file's bytes (up to 8 KiB), or "<none>" when it cannot be opened.
inline std::string Contents(const std::string& path) {
  int fd = -1;
  if (hostfs::OpenReadOnly(path, fd) != 0) return "<none>";
  std::string text(8192, '\0');
  std::size_t got = 0;
  hostfs::ReadAt(fd, 0, text.data(), text.size(), got);
  hostfs::Close(fd);
  text.resize(got);
  return text;
}

}  // namespace tolvik::testing
