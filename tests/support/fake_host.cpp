/*
 * Stands in for the host system with a file tree held in memory, so that code under test touches
 * no real disk and starts no real process. Entries hold the kind of each path, texts the contents,
 * and a path may be in texts alone. Lookups combine the two, while facts, unreadable and
 * unremovable let a test override the outcome. Calls that would start something are recorded
 * first, then answered by the test's callback or a set status.
 */
#include "support/fake_host.h"

#include <gtest/gtest.h>

#include "base/ascii.h"

namespace tolvik::testing {

namespace {

// Works on absolute paths: "/a/b" gives "/a", "/a" gives "/", and "/" gives itself, which is why
// callers test for the root separately.
std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

void FakeHost::Add(const std::string& path, Kind kind) {
  // Parents are added first, up to the root, where the recursion stops.
  if (path != "/") Add(ParentOf(path), Kind::Directory);
  // A directory never replaces an existing entry, so adding a child leaves its parents as they
  // were; a file or program does replace one.
  if (kind != Kind::Directory || !entries_.count(path)) entries_[path] = kind;
}

void FakeHost::AddFile(const std::string& path, std::string text) {
  Add(path, Kind::File);
  texts[path] = std::move(text);
}

std::optional<FakeHost::Kind> FakeHost::KindOf(const std::string& path) const {
  const auto it = entries_.find(path);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

// Returns the error text, empty on success; a refused folder leaves startFolder unchanged.
std::string FakeHost::HoldStartFolder(const std::string& dir) {
  if (!IsDirectory(dir)) return dir + ": No such file or directory";
  startFolder = dir;
  return {};
}

std::vector<FolderLevel> FakeHost::LevelsOf(const std::string& dir) {
  std::vector<FolderLevel> levels;
  if (dir.empty()) return levels;
  // Goes from the root down: for "/a/b" the slashes at 0 and 2 give "/" and "/a", and the full
  // path is added after the loop. A level without facts is still listed, with owner and mode 0.
  for (std::size_t end = 0; end != std::string::npos; end = dir.find('/', end + 1)) {
    const std::string path = end == 0 ? "/" : dir.substr(0, end);
    const std::optional<HostFileFacts> level = Facts(path);
    levels.push_back({path, level ? level->owner : 0, level ? level->mode : 0});
  }
  if (dir != "/") {
    const std::optional<HostFileFacts> level = Facts(dir);
    levels.push_back({dir, level ? level->owner : 0, level ? level->mode : 0});
  }
  return levels;
}

std::vector<FolderLevel> FakeHost::LevelsAbove(const std::string& path) {
  // A link is followed one step, so the levels are those above its target, not above the link
  // itself.
  const auto link = links.find(path);
  return LevelsOf(ParentOf(link == links.end() ? path : link->second));
}

int FakeHost::StartShell(const std::string& folder) {
  scriptFolder = folder;
  // Recorded before the callback runs, so the callback can already see this start in the list.
  shellStarts.push_back(startFolder);
  return shell ? shell(startFolder) : 0;
}

int FakeHost::RunCommand(const std::string& dir, const std::string& line, const std::vector<std::string>& args) {
  commands.push_back({dir, line, args});
  return commandStatus;
}

CommandEnd FakeHost::RunFoundProgram(const std::string& dir, const std::string& line,
                                     const std::vector<std::string>& args, const std::vector<std::string>& words) {
  foundPrograms.push_back(words);
  // Goes through RunCommand, so a found program appears in commands as well as in foundPrograms.
  return {RunCommand(dir, line, args), 0};
}

int FakeHost::StartProgram(const ProgramRun& run) {
  programs.push_back(run);
  return program ? program(run) : 0;
}

std::vector<std::string> FakeHost::ListDirectory(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& [path, kind] : entries_)
    if (path != "/" && ParentOf(path) == dir) names.push_back(NameOf(path));
  return names;
}

std::string FakeHost::WriteFile(const std::string& path, std::string_view text) {
  if (!IsDirectory(ParentOf(path))) return "No such file or directory";
  AddFile(path, std::string(text));
  return {};
}

std::optional<std::string> FakeHost::MakePrivateFolder(std::string& error) {
  if (privateFolderFails) {
    error = "No space left on device";
    return std::nullopt;
  }
  const std::string folder = "/run/user/1000/menu-" + std::to_string(privateFolders.size() + 1);
  AddDirectory(folder);
  privateFolders.push_back(folder);
  return folder;
}

std::string FakeHost::RemovePrivateFolder(const std::string& folder) {
  std::erase(privateFolders, folder);
  std::erase_if(entries_, [&](const auto& entry) { return entry.first.rfind(folder, 0) == 0; });
  std::erase_if(texts, [&](const auto& entry) { return entry.first.rfind(folder + "/", 0) == 0; });
  return {};
}

// An exact name wins over one differing in case, wherever it stands: with "main.mnu" and
// "MAIN.MNU" both present, each is found by its own spelling. Failing that, the first match
// without regard to case is returned.
std::optional<std::string> FakeHost::FindEntry(const std::string& dir, std::string_view name) {
  std::optional<std::string> found;
  for (const auto& [path, kind] : entries_) {
    if (path == "/" || ParentOf(path) != dir) continue;
    const std::string entry = NameOf(path);
    if (entry == name) return entry;
    if (!found && EqualNoCase(entry, name)) found = entry;
  }
  // Files given only their contents are entries too.
  for (const auto& [path, text] : texts) {
    // Paths also in entries_ were compared above.
    if (entries_.count(path) || ParentOf(path) != dir) continue;
    const std::string entry = NameOf(path);
    if (entry == name) return entry;
    if (!found && EqualNoCase(entry, name)) found = entry;
  }
  return found;
}

std::optional<HostFileFacts> FakeHost::Facts(const std::string& path) {
  // Facts set by the test replace the derived ones entirely, even for a path that has no entry.
  if (const auto it = facts.find(path); it != facts.end()) return it->second;
  const std::optional<Kind> kind = KindOf(path);
  const auto text = texts.find(path);
  if (!kind && text == texts.end()) return std::nullopt;
  HostFileFacts made;
  // A path known only by its text has no kind, so it counts as a regular file with mode 0644.
  made.isDirectory = kind == Kind::Directory;
  made.isRegular = !made.isDirectory;
  made.readable = true;
  made.mode = made.isDirectory || kind == Kind::Program ? 0755 : 0644;
  made.size = text == texts.end() ? 0 : text->second.size();
  return made;
}

FileText FakeHost::ReadFile(const std::string& path) {
  FileText result;
  // Checked before the contents, so a file can have text and still fail to read. A path in neither
  // place keeps the default state of the result.
  if (unreadable.count(path)) {
    result.state = FileText::State::Failed;
    result.error = "Permission denied";
  } else if (const auto it = texts.find(path); it != texts.end()) {
    result.state = FileText::State::Read;
    result.text = it->second;
  }
  return result;
}

std::string FakeHost::RemoveFile(const std::string& path) {
  if (unremovable.count(path)) return "Permission denied";
  // Removing an unknown path succeeds too. Facts set for the path stay, so Facts still reports
  // them afterwards.
  texts.erase(path);
  entries_.erase(path);
  return {};
}

}  // namespace tolvik::testing
