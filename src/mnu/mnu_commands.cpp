/*
 * Carries out dump, load, check and tree on one folder. Each enters the folder through a
 * FolderScope before it touches a menu, because the walk, the checks and the saves all take names
 * relative to the current directory. Results go to the output stream or the caller's list,
 * messages to err, and the return value tells how it ended. A load parses the whole dump and tests
 * every target before it writes the first file.
 */
#include "mnu/mnu_commands.h"

#include <cerrno>
#include <optional>
#include "mnu/hardening_check.h"
#include "mnu/menu_check.h"
#include "mnu/menu_folder.h"
#include "mnu/menu_outline.h"
#include "mnu/menu_toml.h"
#include "mnu/menu_tree.h"

#include "dos/dos_files.h"
#include "dos/dos_names.h"
#include "hostfs/host_files.h"
#include "hostfs/host_save.h"

namespace tolvik::mnu {

namespace {

// The folder must be there and readable, or no command can look at it.
bool Enter(const FolderScope& scope, const std::string& folder, std::ostream& err) {
  if (!scope.Error().empty()) {
    err << "mnu: " << scope.Error() << "\n";
    return false;
  }
  // Entering a directory does not prove that it can be listed. MenuFileNames gives an empty list
  // when listing fails, which would pass for a folder without menus, so the listing is tried here
  // first.
  std::vector<std::string> names;
  if (hostfs::ListDirectory("", names) != 0) {
    err << "mnu: " << folder << ": cannot list the folder\n";
    return false;
  }
  return true;
}

bool HasTopMenu(const MenuTree& tree, const std::string& folder, std::ostream& err) {
  // Only a missing top menu stops here. One that is there but unreadable passes, so that the dump
  // or the outline can say what is wrong with it.
  if (tree.menus[0].file.state != MenuFileRead::State::Missing) return true;
  err << "mnu: " << folder << " has no " << TopMenuFile << "\n";
  return false;
}

// Why the menu file `name` cannot be written, in words; empty when it can.
std::string WriteProblem(const std::string& name) {
  const dos::HostName host = dos::ResolveDosName(name);
  // A name without a file yet is no obstacle, since the save may create it; trouble with such a
  // name shows up in the result of WriteMenuFile.
  if (host.Result != dos::Ok || !host.Exists) return {};
  hostfs::FileStatus entry;
  std::string real;
  // Only EACCES is put down to the link's owner. Any other outcome goes on to the read-only test.
  if (hostfs::IdentifyEntry(host.Path(), entry) == 0 && entry.IsLink &&
      hostfs::ResolveForWriting(host.Path(), real) == EACCES)
    return "is a symbolic link that a write does not follow (it belongs to user " + std::to_string(entry.Owner) +
           ", and only links of this user or of root are followed)";
  std::uint8_t attr = 0;
  if (dos::GetAttributes(name, attr) == dos::Ok && (attr & dos::ReadOnlyAttr) != 0) return "is read-only";
  return {};
}

// The bytes of a menu file, or nothing when it cannot be read.
std::optional<std::string> BytesOf(const std::string& name) {
  const dos::HostName host = dos::ResolveDosName(name);
  if (host.Result != dos::Ok || !host.Exists) return std::nullopt;
  int fd = -1;
  if (hostfs::OpenReadOnly(host.Path(), fd) != 0) return std::nullopt;
  std::uint64_t length = 0;
  std::string bytes;
  int err = hostfs::Length(fd, length);
  if (err == 0) {
    bytes.resize(static_cast<std::size_t>(length));
    std::size_t got = 0;
    err = hostfs::ReadAt(fd, 0, bytes.data(), bytes.size(), got);
    // Cut to what was really read, so that a file which shrank after its length was taken leaves
    // no zero bytes at the end.
    bytes.resize(got);
  }
  hostfs::Close(fd);
  if (err != 0) return std::nullopt;
  return bytes;
}

}  // namespace

int RunDump(const std::string& folder, std::ostream& out, std::ostream& err) {
  FolderScope scope(folder);
  if (!Enter(scope, folder, err)) return CannotRead;
  const MenuTree tree = WalkMenus();
  if (!HasTopMenu(tree, folder, err)) return NotDone;
  // UnreachedFiles lists the current directory, so it has to run while the scope is still alive.
  const DumpText dump = DumpMenus(tree, UnreachedFiles(tree));
  if (!dump.errors.empty()) {
    // Half a dump would load as a smaller menu tree than the folder holds.
    for (const std::string& error : dump.errors) err << "mnu: " << error << "\n";
    err << "mnu: nothing dumped; `mnu check` tells more\n";
    return NotDone;
  }
  out << dump.text;
  return Done;
}

int RunLoad(std::string_view text, const std::string& label, const std::string& folder, std::ostream& err) {
  // Parsing comes before the folder is entered, so a faulty dump gives status 1 even when the
  // folder could not be read either.
  const LoadedDump dump = ParseDump(text, label);
  if (!dump.errors.empty()) {
    for (const std::string& error : dump.errors) err << error << "\n";
    err << "mnu: nothing written\n";
    return NotDone;
  }
  FolderScope scope(folder);
  if (!Enter(scope, folder, err)) return CannotRead;
  // A read-only menu file, or another user's link, would stop the saves half way.
  bool writable = true;
  // The loop goes on after a problem, so one run reports every menu that cannot be written, each
  // with the line of its table in the dump.
  for (const LoadedMenu& menu : dump.menus) {
    if (const std::string problem = WriteProblem(menu.name); !problem.empty()) {
      err << label << ":" << menu.line << ": " << menu.name << " " << problem << " in " << folder << "\n";
      writable = false;
    }
  }
  if (!writable) {
    err << "mnu: nothing written\n";
    return NotDone;
  }
  std::string written;
  for (const LoadedMenu& menu : dump.menus) {
    // The bytes from before the save are the yardstick if it fails. No value before and after
    // means that no readable file appeared; 1024 bytes before and 512 after means the file was
    // changed. Menus saved earlier in the loop are not rolled back, so `written` names them in the
    // message.
    const std::optional<std::string> before = BytesOf(menu.name);
    if (std::string problem = WriteMenuFile(menu.name, menu.entries); !problem.empty()) {
      err << "mnu: cannot write " << menu.name << ": " << problem << "\n";
      // A file rewritten in place may have changed before the failure.
      const bool changed = BytesOf(menu.name) != before;
      if (changed) err << "mnu: " << menu.name << " is left partly written\n";
      if (!written.empty())
        err << "mnu: written before it: " << written << "\n";
      else if (!changed)
        err << "mnu: nothing written\n";
      return NotDone;
    }
    written += (written.empty() ? "" : ", ") + menu.name;
  }
  return Done;
}

bool CheckFolder(const std::string& folder, const std::vector<DriveMapping>& mappings, DriverHost& host,
                 const EscapeList* escapes, const std::string& prefix, std::vector<std::string>& lines,
                 std::ostream& err) {
  FolderScope scope(folder);
  if (!Enter(scope, folder, err)) return false;
  // The path is read back from the host because `folder` may be relative, while the drive table
  // and relative --drive folders need the place where the process now stands.
  std::string menuDir;
  if (hostfs::CurrentDir(menuDir) != 0) {
    err << "mnu: " << folder << ": cannot read the folder's path\n";
    return false;
  }
  // As `menu` starts in the menu folder: C: at the root, standing in it.
  DriveTable drives;
  drives.SetDir('C', SplitHostPath(menuDir));
  std::string error;
  if (!MapDrives(mappings, menuDir, host, drives, error)) {
    err << "mnu: " << error << "\n";
    return false;
  }
  for (const std::string& line : CheckMenus(drives, host)) lines.push_back(prefix + line);
  // A locked-check line that begins with a slash already names a full path, so it goes in without
  // the prefix. Looking at its first character requires that no line is empty.
  if (escapes != nullptr)
    for (const std::string& line : CheckLockedMenus(menuDir, drives, host, *escapes))
      lines.push_back(line.front() == '/' ? line : prefix + line);
  return true;
}

int RunCheck(const std::string& folder, const std::vector<DriveMapping>& mappings, DriverHost& host, std::ostream& out,
             std::ostream& err) {
  std::vector<std::string> problems;
  // The null list asks for the plain check alone, and the empty prefix leaves the lines as
  // CheckMenus words them.
  if (!CheckFolder(folder, mappings, host, nullptr, "", problems, err)) return CannotRead;
  for (const std::string& line : problems) out << line << "\n";
  return problems.empty() ? Done : NotDone;
}

int RunTree(const std::string& folder, std::ostream& out, std::ostream& err) {
  FolderScope scope(folder);
  if (!Enter(scope, folder, err)) return CannotRead;
  const MenuTree tree = WalkMenus();
  if (!HasTopMenu(tree, folder, err)) return NotDone;
  out << OutlineOf(tree);
  return Done;
}

}  // namespace tolvik::mnu
