#pragma once
// What the DOS tests ask of a scratch folder beyond its files.

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>

#include "support/scratch_dir.h"

namespace tolvik::dos {

inline void MakeReadOnly(const testing::ScratchDir& dir, const std::string& name) {
  namespace fs = std::filesystem;
  fs::permissions(dir.File(name), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// The names in the folder, none left out.
inline std::size_t EntriesIn(const testing::ScratchDir& dir) {
  namespace fs = std::filesystem;
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()));
}

}  // namespace tolvik::dos
