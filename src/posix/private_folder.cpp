#include "posix/private_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tolvik {

namespace {

bool IsUsableFolder(const char* path) {
  struct stat st {};
  return path != nullptr && path[0] == '/' && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<std::string> MakePrivateFolder(std::string_view prefix, std::string& error) {
  std::string base = "/tmp";
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    if (const char* value = std::getenv(name); IsUsableFolder(value)) {
      base = value;
      break;
    }
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string pattern = (base == "/" ? "" : base) + "/" + std::string(prefix) + "-XXXXXX";
  // mkdtemp makes the folder with mode 0700 under a name nobody could guess.
  if (mkdtemp(pattern.data()) == nullptr) {
    error = base + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return pattern;
}

std::string RemovePrivateFolder(const std::string& folder) {
  std::error_code failed;
  std::filesystem::remove_all(folder, failed);
  return failed ? failed.message() : std::string();
}

}  // namespace tolvik
