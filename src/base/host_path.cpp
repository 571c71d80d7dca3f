#include "base/host_path.h"

namespace tolvik {

std::string DosPathOf(std::string_view hostPath) {
  // A Windows host path names its drive already.
  const bool hasDrive = hostPath.size() >= 2 && hostPath[1] == ':';
  std::string dos = hasDrive ? "" : "C:";
  for (char c : hostPath) dos.push_back(c == '/' ? '\\' : c);
  if (dos.size() == 2) dos.push_back('\\');
  return dos;
}

}  // namespace tolvik
