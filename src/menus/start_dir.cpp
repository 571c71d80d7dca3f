#include "menus/start_dir.h"

#include <cstdio>
#include <optional>

#include "base/host_path.h"
#include "base/host_text.h"
#include "dos/dos_files.h"
#include "hostfs/host_files.h"

namespace tolvik {

namespace {

constexpr std::size_t HomeDirWidth = 255;

// The name as one line of a message: control bytes are spelled out.
std::string Printable(std::string_view name) {
  std::string out;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      out += code;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

StartDir ReadStartDir() {
  std::string host;
  if (hostfs::CurrentDir(host) != 0) dos::Check(dos::PathNotFound);  // the directory was removed under us
  StartDir start;
  const std::optional<std::string> dos = Utf8ToCp437Exact(DosPathOf(host));
  // The script's CD leads back to the folder only when DOS reads the name
  // as it is: a backslash would part it in two, a blank at its end be dropped.
  std::string why;
  if (!dos)
    why = "its name holds a character that code page 437 cannot show";
  else if (dos->size() > HomeDirWidth)
    why = "its DOS name is longer than 255 characters";
  else if (host.find('\\') != std::string::npos)
    why = "its name holds a backslash, which DOS reads between folders";
  else if (host.back() == ' ')
    why = "its name ends in a blank, which DOS drops";
  if (why.empty())
    start.Dos = *dos;
  else
    start.Refusal = "tolvik: cannot start in \"" + Printable(host) + "\": " + why;
  return start;
}

}  // namespace tolvik
