/*
 * Makes a uniquely named directory, enters it, and on destruction goes back and deletes the tree.
 * The current directory belongs to the whole process, so nested ScratchDirs must end in reverse
 * order of their making. The file helpers work from the stored absolute path and do not depend on
 * the current directory.
 */
#include "support/scratch_dir.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace tolvik::testing {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() : ScratchDir(fs::temp_directory_path().string(), "test", 0700) {}

ScratchDir::ScratchDir(const std::string& base, const std::string& prefix, unsigned mode) {
#ifdef _WIN32  // no mkdtemp: a new name, made only when nobody has it; no modes
  (void)mode;
  std::string pattern;
  std::random_device random;
  bool made = false;
  for (int attempt = 0; attempt < 100 && !made; ++attempt) {
    pattern = (fs::path(base) / ("tolvik-" + prefix + "-" + std::to_string(random()))).string();
    std::error_code ec;
    // An existing directory gives false without an error, so a name already taken just leads to
    // another attempt.
    made = fs::create_directory(pattern, ec);
  }
  if (!made) throw std::runtime_error("cannot make a scratch directory");
#else
  std::string pattern = (fs::path(base) / ("tolvik-" + prefix + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's in pattern. It creates the folder with mode 0700,
  // and chmod, which ignores the umask, then sets the exact bits asked for.
  if (mkdtemp(pattern.data()) == nullptr || chmod(pattern.c_str(), static_cast<mode_t>(mode)) != 0)
    throw std::runtime_error("cannot make a scratch directory");
#endif
  // Symbolic links are resolved, so the path matches what the system reports as the current
  // directory.
  path_ = fs::canonical(pattern).string();
  previous_ = fs::current_path().string();
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  // The error code forms do not throw on a file system error, which would end the program in a
  // destructor. The directory is left before it is removed.
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

std::string ScratchDir::Write(const std::string& name, const std::string& bytes, bool executable) const {
  const fs::path file = File(name);
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  // Replaces the mode rather than adding to it: the file ends up as 0750.
  if (executable) fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  return file.string();
}

std::string ScratchDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

bool ScratchDir::Exists(const std::string& name) const { return fs::exists(File(name)); }

std::string ScratchDir::MakeDir(const std::string& name) const {
  const fs::path dir = fs::path(File(name)).lexically_normal();
  fs::create_directories(dir);
  return dir.string();
}

std::set<std::string> DirectoryNames() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path()))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace tolvik::testing
