#pragma once
// DOS names meet the host file system without regard to case.

#include <optional>
#include <string>
#include <string_view>

#include "base/dos_levels.h"

namespace tolvik {

// The entry of directory `dir` whose name equals `name` ignoring the case of
// a-z; an exact match wins over others, then the all-lower-case spelling
// (both are tried without reading the directory), then of the others the
// first in byte order, so that twins always give the same one. Empty when there is none or the directory cannot be
// read.
std::optional<std::string> FindNameNoCase(const std::string& dir, std::string_view name);

// The host's file system, for resolving DOS levels: FindNameNoCase, and
// IsDirectory following links.
class HostLookup final : public DirectoryLookup {
 public:
  std::optional<std::string> FindEntry(const std::string& dir, std::string_view name) override {
    return FindNameNoCase(dir, name);
  }
  bool IsDirectory(const std::string& path) override;
};

}  // namespace tolvik
