#pragma once
// One folder on the way from / to a folder that is trusted by its handle:
// what the check of the way needs of it.

#include <string>

namespace tolvik {

struct FolderLevel {
  std::string path;    // "/", "/home", "/home/ann"
  unsigned owner = 0;  // user id
  unsigned mode = 0;   // permission bits, with the sticky bit
};

}  // namespace tolvik
