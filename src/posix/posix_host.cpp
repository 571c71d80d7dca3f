/*
 * Runs programs on the user's terminal, one at a time, and answers the driver's questions about
 * files. StartShell, RunCommand, RunFoundProgram and StartProgram differ in arguments and
 * environment but all end in Run, which starts the child, waits for it, and puts the key signals
 * and terminal settings back before it returns. Lookups, reads and removals first ask HeldFd
 * whether the folder is held by a descriptor and work through that; otherwise they go by path. The
 * constructor saves the terminal's state, and the destructor restores it.
 */
#include "posix/posix_host.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

#include "base/ascii.h"
#include "base/driver_mark.h"
#include "base/search_path.h"
#include "base/shell_exec.h"
#include "hostfs/host_files.h"
#include "hostfs/name_lookup.h"
#include "posix/call_result.h"
#include "posix/child_start.h"
#include "posix/child_wait.h"
#include "posix/end_signals.h"
#include "posix/private_folder.h"
#include "posix/terminal_reset.h"
#include "posix/whole_file.h"
#include "posix/write_all.h"

namespace tolvik {

namespace {

using hostfs::HoldsNul;

constexpr const char* ShellProgramName = "tolvik";
constexpr const char* DefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";
constexpr const char* ClearSequence = "\033[H\033[2J";
constexpr int NotStarted = 127;  // as /bin/sh reports a program it cannot run
constexpr const char* PrivateFolderPrefix = "menu";
// What a program drawing on the terminal may leave behind: colours, a hidden cursor.
constexpr const char* ResetSequence = "\033[0m\033[?25h";

// Works on the text alone: "/a/b" gives "/a", "/a" gives "/", and "a" gives ".".
std::string Directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool IsProgramFile(const std::string& path) {
  if (HoldsNul(path)) return false;
  struct stat st {};
  // Any execute bit counts: as root, access() would say yes to any of them too.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

}  // namespace

struct PosixHost::SavedTerminal {
  termios settings{};
};

// The keys of the terminal that send a signal to the programs on it.
constexpr int KeySignals[] = {SIGINT, SIGQUIT, SIGTSTP};

// before[i] belongs to KeySignals[i]; the constructor and the destructor both rely on that order.
struct PosixHost::SavedSignals {
  struct sigaction before[std::size(KeySignals)] = {};
};

PosixHost::PosixHost(std::string shellProgram, bool locked) : shell_(std::move(shellProgram)), locked_(locked) {
  // A program that dies in raw mode must not leave the terminal that way.
  auto saved = std::make_unique<SavedTerminal>();
  // terminal_ stays null when stdin is no terminal or its settings cannot be read, and every
  // restore tests it first.
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved->settings) == 0) terminal_ = std::move(saved);
  if (locked_) {
    // Between programs too: a locked user has nothing to come back to.
    signals_ = std::make_unique<SavedSignals>();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < std::size(KeySignals); ++i) sigaction(KeySignals[i], &ignore, &signals_->before[i]);
  }
}

PosixHost::~PosixHost() {
  // TCSADRAIN lets output already written reach the terminal before the settings change.
  if (terminal_) tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal_->settings);
  if (signals_) {
    for (std::size_t i = 0; i < std::size(KeySignals); ++i) sigaction(KeySignals[i], &signals_->before[i], nullptr);
  }
}

// Returns the exit code, or 128 plus the signal: a child ended by SIGTERM (15) gives 143 with
// `killedBy` = 15. Since a program may also exit with 143 by itself, only `killedBy` tells the two
// apart.
int PosixHost::Run(const std::string& dir, const std::vector<std::string>& argv, int& killedBy, const RunSetup& setup) {
  killedBy = 0;
  // Asked to end: nothing more starts.
  if (const int ending = PendingEndSignal(); ending != 0) {
    killedBy = ending;
    return 128 + ending;
  }
  ChildStart child;
  child.folderFd = dir.empty() ? start_.Fd() : -1;
  child.folder = dir;
  // `child` only points at the arguments, environment and settings. They must stay unchanged until
  // the child has started, which holds because they belong to the caller or to this object.
  child.argv = &argv;
  child.environment = setup.commandEnvironment && commandEnv_ ? &*commandEnv_ : nullptr;
  child.settings = &setup.settings;
  child.outputLog = setup.outputLog;
  // An ignored signal stays ignored through exec, and a locked driver ignores SIGTSTP, so the
  // child's start has to know about it.
  child.defaultStop = locked_;
  child.asShellExec = setup.asShellExec;

  // Ctrl+C and Ctrl+\ belong to the program on the terminal, not to the loop
  // around it, as with system().
  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // The former actions are kept, not assumed to be the default: in a locked driver these signals
  // are ignored already and must be so again afterwards.
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);

  HoldEndSignals();
  // Without a log to make in the child, the child needs no copy of menu.
  int notStarted = 0;
  const pid_t pid = setup.outputLog.empty() ? SpawnChild(child, notStarted) : fork();
  // Pid 0 marks the forked child. notStarted is tested too, so that a failed spawn is not taken
  // for it.
  if (pid == 0 && notStarted == 0) StartChild(child);

  // 0 stands for no child, and the same value ends the forwarding once the wait is over. After
  // that the pid may be given to another process, which must not receive the signal.
  ForwardEndSignalsTo(pid > 0 ? pid : 0);
  // Stays 127 when fork fails or the wait does not return this child.
  int result = NotStarted;
  if (notStarted != 0) {
    result = notStarted;
  } else if (pid < 0) {
    PrintError(std::string("menu: cannot start a process: ") + std::strerror(errno) + "\n");
  } else {
    int status = 0;
    const pid_t done = WaitFor(pid, status, setup.startMark, setup.startSeconds, locked_);
    if (done == pid && WIFEXITED(status)) result = WEXITSTATUS(status);
    if (done == pid && WIFSIGNALED(status)) {
      killedBy = WTERMSIG(status);
      result = 128 + killedBy;
    }
  }
  ForwardEndSignalsTo(0);
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  // Done after every run, since a program that was killed could not leave raw mode itself.
  if (terminal_) tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal_->settings);
  return result;
}

std::string PosixHost::HoldStartFolder(const std::string& dir) {
  std::string error;
  // A failed call also lets go of the folder held before, because the result is assigned either
  // way.
  start_ = OpenByLevels(dir, startLevels_, error);
  return start_.IsOpen() ? std::string() : error;
}

std::vector<FolderLevel> PosixHost::LevelsAbove(const std::string& path) {
  std::vector<FolderLevel> levels;
  // Links are resolved first, so the levels are those of the real file: for a link to /b/c/file
  // they are /, /b and /b/c. With a null buffer realpath allocates the result, which is freed
  // below.
  char* real = HoldsNul(path) ? nullptr : realpath(path.c_str(), nullptr);
  if (real == nullptr) return levels;
  const std::string file = real;
  std::free(real);
  std::string error;
  // A walk that stopped halfway may have filled in some levels; an empty list keeps them from
  // passing for the whole way.
  if (!OpenByLevels(Directory(file), levels, error).IsOpen()) levels.clear();
  return levels;
}

bool PosixHost::StartFolderExists() {
  struct stat st {};
  // An open descriptor outlives the folder's removal, so fstat still succeeds then; the link count
  // of 0 is what shows that it is gone.
  return start_.IsOpen() && fstat(start_.Fd(), &st) == 0 && st.st_nlink > 0;
}

int PosixHost::StartShell(const std::string& scriptFolder) {
  int killedBy = 0;
  // Only the driver locks a shell: a mark from outside does not count.
  std::vector<std::string> settings{DriverMarkSetting, locked_ ? LockedMarkSetting : LockedMarkVariable,
                                    IdleSecondsVariable, std::string(ScriptFolderVariable) + "=" + scriptFolder};
  // A bare name in this list takes the variable out, so an unlocked shell does not inherit a
  // locked mark from outside.
  settings.insert(settings.end(), shellSettings_.begin(), shellSettings_.end());
  // The empty folder makes Run start the shell in the held start folder.
  const int code = Run({}, {shell_}, killedBy, {.settings = settings});
  // When the driver itself was asked to end, the shell's death by a signal is expected and not
  // reported.
  if (killedBy != 0 && PendingEndSignal() == 0) {
    // It could not put back the keypad, cursor and colours it had set.
    ResetTerminalModes();
    PrintError("menu: " + shell_ + " ended by signal " + std::to_string(killedBy) + "\n");
  }
  return code;
}

int PosixHost::RunCommand(const std::string& dir, const std::string& line, const std::vector<std::string>& args) {
  int killedBy = 0;
  return RunLine(dir, line, args, killedBy);
}

int PosixHost::RunLine(const std::string& dir, const std::string& line, const std::vector<std::string>& args,
                       int& killedBy) {
  // After the line: $0, as /bin/sh -c sets it without one, then $1 on.
  std::vector<std::string> argv{"/bin/sh", "-c", ExecInPlace(line), "/bin/sh"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(dir, argv, killedBy, {.commandEnvironment = true});
}

CommandEnd PosixHost::RunFoundProgram(const std::string& dir, const std::string&, const std::vector<std::string>&,
                                      const std::vector<std::string>& words) {
  int killedBy = 0;
  const int code = Run(dir, words, killedBy, {.commandEnvironment = true, .asShellExec = true});
  // After a signal the code is 0, not Run's 128 plus the signal, so the caller reads the end from
  // `killedBy` alone.
  return {killedBy != 0 ? 0 : code, killedBy};
}

int PosixHost::StartProgram(const ProgramRun& run) {
  int killedBy = 0;
  const int code = Run(run.dir, run.argv, killedBy,
                       {.startMark = run.startMark,
                        .startSeconds = run.startSeconds,
                        .outputLog = run.outputLog,
                        .commandEnvironment = true});
  // Only to a terminal, or the escape codes would end up in a redirected file or pipe.
  if (isatty(STDOUT_FILENO)) Print(ResetSequence);
  return code;
}

void PosixHost::Print(std::string_view text) { WriteAll(STDOUT_FILENO, text); }

void PosixHost::PrintError(std::string_view text) { WriteAll(STDERR_FILENO, text); }

void PosixHost::ClearScreen() {
  if (isatty(STDOUT_FILENO)) Print(ClearSequence);
}

void PosixHost::Pause() {
  // Without a terminal nobody could answer.
  if (!isatty(STDIN_FILENO)) return;
  Print("Press Enter to return to the menu.");
  char c = 0;
  for (;;) {
    // One byte at a time, so that whatever was typed after the Enter stays unread for the next
    // program.
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    // A signal that does not ask the driver to end only interrupts the read. An end signal, an
    // error or the end of input leaves the loop like Enter does.
    if (n < 0 && errno == EINTR && PendingEndSignal() == 0) continue;
    if (n <= 0 || c == '\n') break;
  }
}

// The pointer is good until RemovePrivateFolder drops that folder. Adding folders does not move
// it, since the vector holds unique_ptrs.
const PrivateFolder* PosixHost::Held(const std::string& dir) const {
  for (const auto& folder : folders_)
    if (folder->Path() == dir) return folder.get();
  return nullptr;
}

int PosixHost::HeldFd(const std::string& dir) const {
  if (const PrivateFolder* held = Held(dir)) return held->Fd();
  // Paths are compared as text with the last level, the start folder itself. Another spelling of
  // it, such as one with a trailing slash, gives -1 and is then handled by path.
  if (start_.IsOpen() && !startLevels_.empty() && startLevels_.back().path == dir) return start_.Fd();
  return -1;
}

std::optional<std::string> PosixHost::FindEntry(const std::string& dir, std::string_view name) {
  const int held = HeldFd(dir);
  if (held < 0) return FindNameNoCase(dir, name);
  std::vector<std::string> names;
  if (NamesIn(held, names) != 0) return std::nullopt;
  std::optional<std::string> found;
  for (const std::string& entry : names) {
    // The exact spelling wins even after a match in other case was found, so the loop goes on past
    // such a match.
    if (entry == name) return entry;
    if (!found && EqualNoCase(entry, name)) found = entry;
  }
  return found;
}

bool PosixHost::IsDirectory(const std::string& path) {
  if (HoldsNul(path)) return false;
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixHost::IsProgram(const std::string& path) { return IsProgramFile(path); }

// The command environment's PATH comes first, then menu's own. The default serves only when PATH
// is unset; an empty PATH is returned as it is.
std::string PosixHost::SearchPath() {
  if (commandPath_) return *commandPath_;
  const char* path = std::getenv("PATH");
  return path ? path : DefaultSearchPath;
}

std::optional<HostFileFacts> PosixHost::Facts(const std::string& path) {
  // A file in a held folder is looked at through the folder's descriptor.
  const int held = HeldFd(Directory(path));
  // With AT_FDCWD the calls below behave like their plain path forms, so one set of calls serves
  // held and other folders.
  const int dir = held < 0 ? AT_FDCWD : held;
  const std::string name = held < 0 ? path : BaseName(path);
  struct stat st {};
  // Flag 0 follows a link, so the facts are those of its target.
  if (HoldsNul(path) || fstatat(dir, name.c_str(), &st, 0) != 0) return std::nullopt;
  HostFileFacts facts;
  facts.isDirectory = S_ISDIR(st.st_mode);
  facts.isRegular = S_ISREG(st.st_mode);
  // As the effective user: ACLs count, and so do root's rights.
  facts.readable = faccessat(dir, name.c_str(), R_OK, AT_EACCESS) == 0;
  facts.writable = faccessat(dir, name.c_str(), W_OK, AT_EACCESS) == 0;
  facts.owner = st.st_uid;
  facts.mode = st.st_mode & 07777;
  facts.size = static_cast<std::uint64_t>(st.st_size);
  return facts;
}

unsigned PosixHost::UserId() { return geteuid(); }

double PosixHost::Seconds() {
  timespec now{};
  // The monotonic clock does not jump when the time of day is set; only the difference between two
  // readings means anything.
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

FileText PosixHost::ReadFile(const std::string& path) {
  const int held = HeldFd(Directory(path));
  return held < 0 ? ReadWholeFile(AT_FDCWD, path, true) : ReadWholeFile(held, BaseName(path), true);
}

FileText PosixHost::ReadNamedFile(const std::string& path) { return ReadWholeFile(AT_FDCWD, path, false); }

std::vector<std::string> PosixHost::ListDirectory(const std::string& dir) {
  std::vector<std::string> names;
  const int held = HeldFd(dir);
  // A folder that cannot be read looks like an empty one to the caller, and names read before the
  // error are dropped.
  if ((held < 0 ? hostfs::ListDirectory(dir, names) : NamesIn(held, names)) != 0) names.clear();
  return names;
}

std::string PosixHost::WriteFile(const std::string& path, std::string_view text) {
  int fd = -1;
  // Create empties an existing file at once, so after a later error the old text is gone and the
  // new one may be incomplete.
  if (const int error = hostfs::Create(path, fd); error != 0) return std::strerror(error);
  std::size_t put = 0;
  int error = hostfs::WriteAt(fd, 0, text.data(), text.size(), put);
  // Closed after a failed write too. Some file systems report a write error only at close, so its
  // result counts, but the first error is the one returned.
  const int closed = hostfs::Close(fd);
  if (error == 0) error = closed;
  return error == 0 ? std::string() : std::strerror(error);
}

std::optional<std::string> PosixHost::MakePrivateFolder(std::string& error) {
  std::unique_ptr<PrivateFolder> folder = PrivateFolder::Make(PrivateFolderPrefix, error);
  if (!folder) return std::nullopt;
  folders_.push_back(std::move(folder));
  return folders_.back()->Path();
}

std::string PosixHost::RemovePrivateFolder(const std::string& folder) {
  for (auto it = folders_.begin(); it != folders_.end(); ++it) {
    if ((*it)->Path() != folder) continue;
    // The text is copied out before erase destroys the folder object. The folder is forgotten even
    // when its removal failed, so a second call gives ENOENT.
    std::string error = (*it)->Remove();
    folders_.erase(it);
    return error;
  }
  return std::strerror(ENOENT);
}

std::string PosixHost::RemoveFile(const std::string& path) {
  if (HoldsNul(path)) return std::strerror(EINVAL);
  const int held = HeldFd(Directory(path));
  // A link is removed itself, not its target, and a directory is refused.
  const int removed = held >= 0 ? unlinkat(held, BaseName(path).c_str(), 0) : unlink(path.c_str());
  // A file that is already gone counts as removed.
  if (removed == 0 || errno == ENOENT) return {};
  return std::strerror(errno);
}

std::optional<std::string> ChangeHostDirectory(const std::string& dir) {
  if (HoldsNul(dir)) return std::string(std::strerror(EINVAL));
  if (chdir(dir.c_str()) == 0) return std::nullopt;
  return std::string(std::strerror(errno));
}

std::optional<std::string> CurrentHostDirectory() {
  char buffer[PATH_MAX];
  // A path that does not fit in the buffer fails as well and gives nothing.
  if (getcwd(buffer, sizeof buffer) == nullptr) return std::nullopt;
  return std::string(buffer);
}

std::optional<std::string> LocateShell() {
  char self[PATH_MAX];
  // readlink writes no terminating NUL, so one byte is kept free for it.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    self[n] = '\0';
    const std::string beside = Directory(self) + "/" + ShellProgramName;
    if (IsProgramFile(beside)) return beside;
  }
  const char* env = std::getenv("PATH");
  // An empty entry in PATH means the current directory. With /home/u as the current directory, the
  // entry "bin" becomes "/home/u/bin".
  for (std::string dir : SearchPathEntries(env ? env : DefaultSearchPath)) {
    // The shell starts in other directories, so a relative entry is made absolute.
    if (dir.empty() || dir.front() != '/') {
      const std::optional<std::string> here = CurrentHostDirectory();
      if (!here) return std::nullopt;
      dir = dir.empty() ? *here : *here + "/" + dir;
    }
    const std::string candidate = dir + "/" + ShellProgramName;
    if (IsProgramFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace tolvik
