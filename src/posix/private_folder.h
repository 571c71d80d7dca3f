#pragma once
// A folder that only this user can enter, for the files that the driver
// hands to the programs it starts, so that no other user can read or swap
// them: under XDG_RUNTIME_DIR, else TMPDIR, else /tmp. A base counts only
// when no one but root and this user can rename it or a folder above it
// (XDG_RUNTIME_DIR must be this user's own, mode 0700); one that cannot be
// used is passed over for the next. The folder is held by its descriptor
// from its making to its removal.

#include <memory>
#include <string>
#include <string_view>

#include "posix/folder_levels.h"

namespace tolvik {

class PrivateFolder {
 public:
  // A new folder with mode 0700 named "<prefix>-XXXXXX"; empty with `error`
  // set (a reason for each base tried) when none can be made.
  static std::unique_ptr<PrivateFolder> Make(std::string_view prefix, std::string& error);

  // Its host path, for the programs that reach it by name.
  const std::string& Path() const { return path_; }
  // The folder itself, for the driver's own reads and removals within.
  int Fd() const { return folder_.Fd(); }

  // Removes the folder and what the programs left in it (files and folders
  // within, links not followed), through the descriptors. Empty, or the
  // reason it failed.
  std::string Remove();

 private:
  PrivateFolder(HeldFolder base, HeldFolder folder, std::string name, std::string path)
      : base_(std::move(base)), folder_(std::move(folder)), name_(std::move(name)), path_(std::move(path)) {}
  HeldFolder base_;
  HeldFolder folder_;
  std::string name_;  // in the base
  std::string path_;
};

}  // namespace tolvik
