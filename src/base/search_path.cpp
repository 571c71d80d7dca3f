/*
 * Cuts the path at each colon, so n colons give n + 1 entries and an empty path gives one empty
 * entry.
 */
#include "base/search_path.h"

namespace tolvik {

std::vector<std::string> SearchPathEntries(std::string_view path) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string_view::npos) end = path.size();
    entries.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

}  // namespace tolvik
