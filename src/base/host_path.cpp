#include "base/host_path.h"

namespace tolvik {

std::string DosPathOf(std::string_view hostPath) {
  std::string dos = "C:";
  for (char c : hostPath) dos.push_back(c == '/' ? '\\' : c);
  if (dos.size() == 2) dos.push_back('\\');
  return dos;
}

}  // namespace tolvik
