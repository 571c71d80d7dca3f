// `mnu`: the menu files of a folder as text, and a check of the whole folder.

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_words.h"
#include "cli/standard_output.h"
#include "mnu/dump_limits.h"
#include "mnu/locked_commands.h"
#include "mnu/mnu_commands.h"
#include "mnu/mnu_options.h"
// The build picks the machine: Windows or Unix.
#ifdef _WIN32
#include "win32/win_driver_host.h"
using MachineHost = tolvik::WindowsHost;
static MachineHost MakeHost() { return MachineHost(); }
#else
#include "posix/posix_host.h"
using MachineHost = tolvik::PosixHost;
// The Unix host takes a constructor argument and the Windows one does not; this function hides the
// difference, so main needs no platform branches.
static MachineHost MakeHost() { return MachineHost(""); }
#endif

int main(int argc, char** argv) {
  using namespace tolvik;
  using namespace tolvik::mnu;
  // Comes before the switch because its cases return directly; an action added later is covered as
  // well.
  CheckStandardOutputAtExit("mnu");
  const MnuOptions options = ParseMnuOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.action) {
    case MnuOptions::Action::Help:
      std::cout << MnuHelpText();
      return Done;
    case MnuOptions::Action::Version:
      std::cout << MnuVersionText();
      return Done;
    case MnuOptions::Action::Error:
      std::cerr << UsageMistake("mnu", options.error);
      // A usage mistake shares its exit status with unreadable input.
      return CannotRead;
    case MnuOptions::Action::Dump:
      return RunDump(options.folder, std::cout, std::cerr);
    case MnuOptions::Action::Tree:
      if (!options.asUser.empty()) {
        // The host is made inside the branches that need it; a plain tree or dump runs without
        // one.
        MachineHost host = MakeHost();
        return RunTreeAs(options, host, std::cout, std::cerr);
      }
      return RunTree(options.folder, std::cout, std::cerr);
    case MnuOptions::Action::Load: {
      std::string text;
      if (options.file == "-") {
        // One byte past the limit is enough for the load to refuse it.
        char chunk[65536];
        // The count of bytes is tested, not the stream, because a short last read fails yet still
        // delivers data: 70000 bytes arrive as 65536 and then 4464, and the next read gives 0. The
        // size test comes before the read, so the text can pass the limit by at most one chunk.
        while (text.size() <= MaxDumpBytes && std::cin.read(chunk, sizeof chunk).gcount() > 0)
          text.append(chunk, static_cast<std::size_t>(std::cin.gcount()));
      } else {
        MachineHost files = MakeHost();
        FileText read = files.ReadNamedFile(options.file);
        if (read.state != FileText::State::Read) {
          std::cerr << "mnu: " << options.file << ": "
                    << (read.state == FileText::State::Missing ? "No such file or directory" : read.error) << "\n";
          return CannotRead;
        }
        text = std::move(read.text);
      }
      return RunLoad(text, options.file, options.folder, std::cerr);
    }
    case MnuOptions::Action::Check: {
      MachineHost host = MakeHost();
      // --config alone takes this path too, because the folders then come from the configuration
      // and not from the command line.
      if (options.locked || !options.config.empty()) return RunLockedCheck(options, host, std::cout, std::cerr);
      return RunCheck(options.folder, options.drives, host, std::cout, std::cerr);
    }
  }
  // Reached only if the action matches no case above, as each case returns.
  return CannotRead;
}
