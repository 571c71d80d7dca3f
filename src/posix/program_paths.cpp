/*
 * Asks the system for real paths, through the /proc/self/exe link and realpath, and turns a
 * failure into an empty optional.
 */
#include "posix/program_paths.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "posix/call_result.h"

namespace tolvik {

std::optional<std::string> OwnProgramFolder() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::nullopt;
  // readlink writes no terminator, so the length comes from n.
  std::string path(self, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  // For "/tool" the slash is at 0, and the folder is "/".
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> ResolvedPath(const std::string& path) {
  if (hostfs::HoldsNul(path)) return std::nullopt;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

}  // namespace tolvik
