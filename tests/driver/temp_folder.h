#pragma once
// A fresh folder under the system's temporary directory, removed with
// everything in it when the test is done.

#include <optional>
#include <string>

namespace tolvik::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // The absolute path of `relative`, its folders created.
  std::string MakeDir(const std::string& relative) const;
  // Writes a file (an executable one when asked); its absolute path.
  std::string Write(const std::string& relative, const std::string& text, bool executable = false) const;
  std::optional<std::string> Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::string path_;
};

// A host directory as a menu stores it: "/tmp/x/work" -> "\TMP\X\WORK".
std::string UpperDosDir(const std::string& hostDir);

}  // namespace tolvik::test
