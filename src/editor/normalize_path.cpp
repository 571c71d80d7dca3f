#include "base/upper_case.h"
#include "editor/prompt_text.h"

namespace tolvik {

// The stored form of a command directory: upper case, a leading backslash,
// and no trailing one except for the root itself.
void NormalizePath(PString<79>& path) {
  UpperCaseString(path);
  if (path.Size() > 1 && path.At(path.Size()) == '\\') path.Pop();
  if (path.Empty() || path.At(1) != '\\') {
    std::string withRoot = "\\";
    withRoot += path.View();
    path = withRoot;  // cut to 79 characters
  }
}

}  // namespace tolvik
