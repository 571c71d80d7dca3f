// make-bench-menu FOLDER: writes the benchmark's MAIN.MNU into FOLDER, 24
// entries that each run `true` in the root directory, so that Enter on the
// first one is a whole launch cycle that changes nothing.

#include <cstdio>
#include <string>

#include "base/menu_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Usage: make-bench-menu FOLDER\n", stderr);
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/MAIN.MNU";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file != nullptr;
  for (int item = 1; item <= 24 && ok; ++item) {
    tolvik::MenuEntry entry;
    entry.Description = "Entry " + std::to_string(item);
    entry.Drive = 'C';
    entry.Path = "\\";
    entry.Command = "TRUE";
    ok = std::fwrite(&entry, sizeof entry, 1, file) == 1;
  }
  if (file != nullptr) ok = std::fclose(file) == 0 && ok;
  if (!ok) std::perror(path.c_str());
  return ok ? 0 : 1;
}
