/*
 * Serves the driver's requests for output, file facts and file contents on Windows, mostly by
 * passing them to the hostfs functions. Those report errno values, which are turned here into
 * message text; for writing and removing, an empty string means success. Each method that opens a
 * file closes it before returning, so no handle is kept between calls.
 */
#include "win32/win_driver_host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/ascii.h"
#include "hostfs/host_files.h"
#include "hostfs/host_save.h"
#include "hostfs/name_lookup.h"

namespace tolvik {

void WindowsHost::Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void WindowsHost::PrintError(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

std::optional<std::string> WindowsHost::FindEntry(const std::string& dir, std::string_view name) {
  return FindNameNoCase(dir, name);
}

bool WindowsHost::IsDirectory(const std::string& path) { return HostLookup().IsDirectory(path); }

bool WindowsHost::IsProgram(const std::string& path) {
  hostfs::FileStatus status;
  // The length check keeps the substr below in range. A folder named TOOLS.EXE is refused, as it
  // is not a regular file.
  if (hostfs::Stat(path, status) != 0 || !status.IsRegular || path.size() < 4) return false;
  const std::string_view extension = std::string_view(path).substr(path.size() - 4);
  for (const std::string_view runs : {".EXE", ".COM", ".BAT", ".CMD"})
    if (EqualNoCase(extension, runs)) return true;
  return false;
}

// An unset PATH and an empty one look the same to the caller.
std::string WindowsHost::SearchPath() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "";
}

std::optional<HostFileFacts> WindowsHost::Facts(const std::string& path) {
  hostfs::FileStatus status;
  if (hostfs::Stat(path, status) != 0) return std::nullopt;
  HostFileFacts facts;
  facts.isDirectory = status.IsDirectory;
  facts.isRegular = status.IsRegular;
  // No read access is tested here; a file that cannot be opened shows itself only in ReadFile.
  facts.readable = true;
  facts.writable = status.Writable();
  facts.mode = status.Permissions();
  facts.size = status.Size;
  return facts;
}

std::vector<std::string> WindowsHost::ListDirectory(const std::string& dir) {
  std::vector<std::string> names;
  hostfs::ListDirectory(dir, names);
  return names;
}

FileText WindowsHost::ReadFile(const std::string& path) {
  FileText result;
  int fd = -1;
  if (const int err = hostfs::OpenReadOnly(path, fd)) {
    // A missing file gets its own state, so that callers can tell it from one that exists but
    // cannot be read; the error text is set for both.
    result.state = err == ENOENT ? FileText::State::Missing : FileText::State::Failed;
    result.error = std::strerror(err);
    return result;
  }
  std::uint64_t length = 0;
  std::size_t got = 0;
  int err = hostfs::Length(fd, length);
  if (err == 0) {
    result.text.resize(static_cast<std::size_t>(length));
    err = hostfs::ReadAt(fd, 0, result.text.data(), result.text.size(), got);
    // Cuts the text to the bytes that really came, which may be fewer than the length asked for a
    // moment before.
    result.text.resize(got);
  }
  hostfs::Close(fd);
  result.state = err == 0 ? FileText::State::Read : FileText::State::Failed;
  if (err != 0) result.error = std::strerror(err);
  return result;
}

std::string WindowsHost::WriteFile(const std::string& path, std::string_view text) {
  int fd = -1;
  if (const int err = hostfs::Create(path, fd)) return std::strerror(err);
  std::size_t put = 0;
  int err = hostfs::WriteAt(fd, 0, text.data(), text.size(), put);
  // Closed even after a failed write, so that the handle is not leaked. The write's error is the
  // one reported; the close's counts only when the write went well.
  const int closed = hostfs::Close(fd);
  if (err == 0) err = closed;
  return err == 0 ? std::string() : std::strerror(err);
}

std::string WindowsHost::RemoveFile(const std::string& path) {
  const int err = hostfs::Unlink(path);
  // A file that is already gone counts as removed.
  return err == 0 || err == ENOENT ? std::string() : std::strerror(err);
}

// Always fails with a message, so callers must be ready to go without the folder.
std::optional<std::string> WindowsHost::MakePrivateFolder(std::string& error) {
  error = "no private folder is made on Windows";
  return std::nullopt;
}

std::optional<std::string> CurrentHostDirectory() {
  std::string dir;
  if (hostfs::CurrentDir(dir) != 0) return std::nullopt;
  return dir;
}

}  // namespace tolvik
