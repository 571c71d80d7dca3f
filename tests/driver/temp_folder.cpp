/*
 * Backs a test's files with a directory of its own: the constructor makes it under a unique name,
 * the helpers resolve relative names against path_, and the destructor removes the tree.
 */
#include "temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/ascii.h"

namespace tolvik::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "menu-test-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so pattern holds the real name only after
  // this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  fs::remove_all(path_, ignored);
}

std::string TempFolder::MakeDir(const std::string& relative) const {
  const fs::path dir = fs::path(path_) / relative;
  fs::create_directories(dir);
  return dir.lexically_normal().string();
}

std::string TempFolder::Write(const std::string& relative, const std::string& text, bool executable) const {
  const fs::path file = fs::path(path_) / relative;
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // permissions change.
  std::ofstream(file, std::ios::binary) << text;
  if (executable) fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  return file.string();
}

std::optional<std::string> TempFolder::Read(const std::string& relative) const {
  std::ifstream in(fs::path(path_) / relative, std::ios::binary);
  // A file that cannot be opened gives nullopt, while an empty one gives "".
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TempFolder::Exists(const std::string& relative) const { return fs::exists(fs::path(path_) / relative); }

std::string UpperDosDir(const std::string& hostDir) {
  std::string dos;
  for (char c : hostDir) dos.push_back(c == '/' ? '\\' : UpperAscii(c));
  return dos;
}

}  // namespace tolvik::test
