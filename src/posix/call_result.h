#pragma once
// What every wrapper of the host seam says the same way.

#include <cerrno>
#include <string>

namespace tolvik::hostfs {

// The errno value of the call that just failed; EIO when it left none.
inline int Errno() { return errno != 0 ? errno : EIO; }

// The host would read such a name only up to the NUL: another file.
inline bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

}  // namespace tolvik::hostfs
