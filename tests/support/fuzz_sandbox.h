#pragma once
// Test support for the fuzz targets: one scratch start folder for the whole
// process, inside a fence folder of its own. The start folder is the
// current directory; each input begins with it emptied, and ends by
// checking that nothing appeared beside it in the fence.

#include <map>
#include <string>

namespace tolvik::testing {

class FuzzSandbox {
 public:
  FuzzSandbox();  // makes the folders and enters the start folder
  ~FuzzSandbox();
  FuzzSandbox(const FuzzSandbox&) = delete;
  FuzzSandbox& operator=(const FuzzSandbox&) = delete;

  // Back to the start folder, emptied.
  void Reset();

  const std::string& Start() const { return start_; }
  const std::string& Fence() const { return fence_; }

  void Write(const std::string& name, const std::string& bytes) const;
  // Every regular file of the start folder with its bytes.
  std::map<std::string, std::string> Files() const;
  // Each name in the start folder (all kinds).
  std::map<std::string, bool> Names() const;  // name -> is a regular file

  // Nothing beside the start folder in the fence, and the start folder is
  // still the current directory.
  bool OutsideUntouched() const;

 private:
  std::string fence_;
  std::string start_;
};

// The process's one sandbox, made on first use.
FuzzSandbox& TheFuzzSandbox();

}  // namespace tolvik::testing
