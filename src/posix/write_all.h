#pragma once
// All of a text to a descriptor, again after a signal; it stops where the
// descriptor takes nothing more (a terminal that has gone), since there is
// then no one to tell.

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tolvik {

inline void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace tolvik
