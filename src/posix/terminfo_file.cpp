/*
 * Builds the list of folders to search for a terminal type's entry, then reads the first entry
 * that can be read whole. TerminfoFolders works only on the strings it is given and checks no
 * folder for existence; ReadTerminfoFile tries two paths in each folder, in list order, through
 * ReadWhole.
 */
#include "posix/terminfo_file.h"

#include "hostfs/host_files.h"

namespace tolvik {

namespace {

// Where Debian's terminfo library looks when nothing else is named.
const char* const SystemFolders[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

// A compiled entry is far smaller; anything larger is not one.
constexpr std::size_t MostBytes = 65536;

void AddSystemFolders(std::vector<std::string>& folders) {
  for (const char* folder : SystemFolders) folders.emplace_back(folder);
}

std::optional<std::string> ReadWhole(const std::string& path) {
  int fd = -1;
  if (hostfs::OpenReadOnly(path, fd) != 0) return std::nullopt;
  std::uint64_t length = 0;
  int error = hostfs::Length(fd, length);
  std::string bytes;
  std::size_t got = 0;
  // The length is checked before the buffer grows, so an oversized file costs no memory.
  if (error == 0 && length <= MostBytes) {
    bytes.resize(static_cast<std::size_t>(length));
    error = hostfs::ReadAt(fd, 0, bytes.data(), bytes.size(), got);
  }
  hostfs::Close(fd);
  // A read that got fewer bytes than the length is refused too, so no partial entry is returned.
  if (error != 0 || length > MostBytes || got != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace

std::vector<std::string> TerminfoFolders(const char* terminfo, const char* home, const char* dirs) {
  std::vector<std::string> folders;
  if (terminfo != nullptr && *terminfo != '\0') folders.emplace_back(terminfo);
  if (home != nullptr && *home != '\0') folders.push_back(std::string(home) + "/.terminfo");
  if (dirs == nullptr || *dirs == '\0') {
    AddSystemFolders(folders);
    return folders;
  }
  const std::string list = dirs;
  std::size_t start = 0;
  for (;;) {
    // "/a::/b" gives "/a", the system folders, then "/b". A colon at the end leaves a last empty
    // part, which adds the system folders as well.
    const std::size_t end = list.find(':', start);
    const std::string part = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty()) {
      AddSystemFolders(folders);
    } else {
      folders.push_back(part);
    }
    if (end == std::string::npos) return folders;
    start = end + 1;
  }
}

std::optional<std::string> ReadTerminfoFile(const std::string& term, const std::vector<std::string>& folders) {
  // A '/' or ".." could lead out of the folder, and the code below needs a first byte.
  if (term.empty() || term == "." || term == ".." || term.find('/') != std::string::npos) return std::nullopt;
  // The folder's second name: the first byte as two lower-case hex digits.
  const auto first = static_cast<unsigned char>(term[0]);
  // For "vt100" the first byte is 0x76: the halves 7 and 6 give "76".
  const char hex[] = {"0123456789abcdef"[first >> 4], "0123456789abcdef"[first & 15], '\0'};
  for (const std::string& folder : folders) {
    for (const std::string& sub : {std::string(1, term[0]), std::string(hex)}) {
      // An entry that cannot be read does not end the search; the next place is tried.
      if (std::optional<std::string> bytes = ReadWhole(folder + "/" + sub + "/" + term)) return bytes;
    }
  }
  return std::nullopt;
}

}  // namespace tolvik
