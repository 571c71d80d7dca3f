/*
 * Carries out the check of locked menus and the tree that one user would get. The check takes its
 * folders from the configuration, or the single folder given, and passes them to the common folder
 * check with one shared list of findings, printed at the end. The tree command reads the
 * configuration, looks up the account, lets the two choose a folder and hands that to the ordinary
 * tree. CannotRead means that something needed could not be used, NotDone that there were findings
 * or no menu for the user.
 */
#include "mnu/locked_commands.h"

#include <set>

#include "driver/locked_config.h"
#include "driver/locked_login.h"
#include "driver/menu_by_group.h"
#include "mnu/mnu_commands.h"
#include "posix/program_paths.h"
#include "posix/user_account.h"

namespace tolvik::mnu {

namespace {

// The installed list (it must be there, unless another is named), the
// administrator's own, and those named; false when one cannot be read.
bool ReadEscapeLists(const MnuOptions& options, DriverHost& host, EscapeList& list, std::vector<std::string>& lines,
                     std::ostream& err) {
  // Gives false just for a required list that cannot be read. Mistakes inside a list that was read
  // become findings, so the check goes on with it.
  const auto add = [&](const std::string& path, bool required) {
    const FileText text = host.ReadFile(path);
    if (text.state == FileText::State::Read) {
      for (std::string& problem : list.Add(text.text, path)) lines.push_back(std::move(problem));
      return true;
    }
    if (!required) return true;
    err << "mnu: " << path << ": "
        << (text.state == FileText::State::Missing ? "No such file or directory" : text.error) << "\n";
    return false;
  };
  bool installed = false;
  if (const std::optional<std::string> folder = OwnProgramFolder()) {
    for (const std::string& path : InstalledEscapeLists(*folder)) {
      // Candidates are tried in order and the first readable one is used. Probing before the add
      // keeps an absent candidate from printing an error.
      if (host.ReadFile(path).state != FileText::State::Read) continue;
      installed = add(path, true);
      break;
    }
  }
  if (!installed && options.escapeLists.empty()) {
    err << "mnu: the list of programs that escape (" << EscapeListName
        << ") is not installed beside mnu; name one with --escape-list FILE\n";
    return false;
  }
  // The result can be ignored: a list that is not required makes add return true whatever happens.
  add(LocalEscapeList(), false);
  for (const std::string& path : options.escapeLists)
    if (!add(path, true)) return false;
  return true;
}

std::string ConfigPath(const MnuOptions& options) {
  return options.config.empty() ? DefaultLockedConfigPath() : options.config;
}

}  // namespace

int RunLockedCheck(const MnuOptions& options, DriverHost& host, std::ostream& out, std::ostream& err) {
  std::vector<std::string> lines;
  EscapeList escapes;
  // The lists are read for --locked alone; --config without it needs none installed.
  if (options.locked && !ReadEscapeLists(options, host, escapes, lines, err)) return CannotRead;
  std::vector<std::string> folders;
  bool named = false;
  if (!options.config.empty()) {
    LockedConfig config;
    for (std::string& line : CheckLockedConfigFile(options.config, host, config)) lines.push_back(std::move(line));
    std::set<std::string> seen;
    for (const MenuChoice& choice : config.menus) {
      // Several tables may name the same folder; it is checked once, and a missing one is reported
      // at the line of its first mention.
      if (!seen.insert(choice.folder).second) continue;
      // A login that this table selects would be refused at once.
      if (!host.IsDirectory(choice.folder))
        lines.push_back(options.config + ":" + std::to_string(choice.line) + ": folder " + choice.folder +
                        " is not a folder");
      else
        folders.push_back(choice.folder);
    }
    // Set even when the configuration yields no folder; the loop below then does nothing and its
    // own problems are what gets printed.
    named = true;
  } else {
    folders.push_back(options.folder);
  }
  bool readable = true;
  for (const std::string& folder : folders) {
    // Tells folders apart in the output: with folder /srv/m, a finding on MAIN.MNU can be shown
    // under /srv/m/MAIN.MNU.
    const std::string prefix = named ? folder + "/" : "";
    // An unreadable folder does not end the loop, so findings in the others are still printed.
    if (!CheckFolder(folder, options.drives, host, options.locked ? &escapes : nullptr, prefix, lines, err))
      readable = false;
  }
  for (const std::string& line : lines) out << line << "\n";
  // Comes before the findings count, so an incomplete check is not reported as a mere list of
  // findings.
  if (!readable) return CannotRead;
  return lines.empty() ? Done : NotDone;
}

int RunTreeAs(const MnuOptions& options, DriverHost& host, std::ostream& out, std::ostream& err) {
  const std::string path = ConfigPath(options);
  LockedConfig config;
  const std::vector<std::string> problems = CheckLockedConfigFile(path, host, config);
  // Stricter than the check: one problem in the configuration stops the command, since a choice
  // made from it might be wrong.
  if (!problems.empty()) {
    for (const std::string& line : problems) err << "mnu: " << line << "\n";
    return CannotRead;
  }
  const std::optional<UserAccount> account = AccountNamed(options.asUser);
  if (!account) {
    err << "mnu: no user " << options.asUser << "\n";
    return CannotRead;
  }
  if (config.menus.empty()) {
    err << "mnu: " << path << " has no [[menu]] tables; the login starts where its -C names\n";
    return NotDone;
  }
  const MenuChoice* choice = ChooseMenu(config.menus, *account);
  if (choice == nullptr) {
    err << "mnu: " << NoMenuFor(*account, path) << "\n";
    return NotDone;
  }
  out << account->name << ": " << choice->folder << " (" << path << ":" << choice->line << ")\n";
  return RunTree(choice->folder, out, err);
}

}  // namespace tolvik::mnu
