/*
 * Keeps a scratch folder named start inside a uniquely named fence folder and makes it the
 * process's current directory. Reset empties it between inputs, Write fills it, Files and Names
 * report what is there, and OutsideUntouched looks for strays beside it. All of them rely on the
 * absolute paths set in the constructor.
 */
#include "fuzz_sandbox.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tolvik::testing {

FuzzSandbox::FuzzSandbox() {
  std::string pattern = (fs::temp_directory_path() / "tolvik-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make the fuzz sandbox");
  // Resolves links in the temp path, since OutsideUntouched compares this spelling with the one
  // the system reports for the current directory.
  fence_ = fs::canonical(pattern).string();
  start_ = fence_ + "/start";
  fs::create_directory(start_);
  fs::current_path(start_);
}

FuzzSandbox::~FuzzSandbox() {
  std::error_code ec;
  // Steps out first, so that the process is not left standing in a deleted folder.
  fs::current_path(fs::temp_directory_path(), ec);
  fs::remove_all(fence_, ec);
}

void FuzzSandbox::Reset() {
  std::error_code ec;
  fs::current_path(start_, ec);
  for (const auto& entry : fs::directory_iterator(start_)) {
    // A test may leave a folder without write permission behind.
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(entry.path(), ec);
  }
  // Unlike the first attempt, this one throws, so no input runs from a wrong folder.
  fs::current_path(start_);
}

void FuzzSandbox::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(start_ + "/" + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::map<std::string, std::string> FuzzSandbox::Files() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(start_)) {
    // Subfolders are skipped, not searched.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

std::map<std::string, bool> FuzzSandbox::Names() const {
  std::map<std::string, bool> names;
  for (const auto& entry : fs::directory_iterator(start_))
    names[entry.path().filename().string()] = entry.is_regular_file();
  return names;
}

bool FuzzSandbox::OutsideUntouched() const {
  std::error_code ec;
  // If the current directory cannot be read, the path comes back empty and the check fails.
  if (fs::current_path(ec) != fs::path(start_)) return false;
  for (const auto& entry : fs::directory_iterator(fence_))
    if (entry.path().filename() != "start") return false;
  return true;
}

FuzzSandbox& TheFuzzSandbox() {
  static FuzzSandbox sandbox;
  return sandbox;
}

}  // namespace tolvik::testing
