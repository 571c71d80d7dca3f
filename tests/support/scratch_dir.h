#pragma once
// Test support: a fresh directory under the system's temporary directory
// that is the current directory while it lives, removed with everything in
// it afterwards.

#include <set>
#include <string>

namespace tolvik::testing {

class ScratchDir {
 public:
  ScratchDir();
  // A folder `base`/tolvik-PREFIX-XXXXXX with the permission bits `mode`.
  ScratchDir(const std::string& base, const std::string& prefix, unsigned mode);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  // Whole-file helpers for fixtures; names may hold folders, which Write
  // and MakeDir create. Write gives the file's absolute path, and makes it
  // executable when asked; Read gives "" for a file that is not there.
  std::string Write(const std::string& name, const std::string& bytes, bool executable = false) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  std::string MakeDir(const std::string& name) const;  // its absolute path

 private:
  std::string path_;
  std::string previous_;
};

// The names in the current directory.
std::set<std::string> DirectoryNames();

}  // namespace tolvik::testing
