// `cmake --install` into a scratch DESTDIR, as a packager runs it, then the
// installed programs and man pages used as a user would.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Wraps a text in single quotes so that the shell takes it as one word and expands nothing in it.
// A quote inside closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct Result {
  // Stays -1 when the command could not be started or did not exit normally, so a check for 0
  // fails in those cases too.
  int code = -1;
  std::string out;  // standard output and error together
};

// Runs a command line through sh and collects its exit code and output. The command is quoted once
// more here, so arguments that callers quoted themselves reach the inner shell unchanged.
Result Shell(const std::string& command) {
  Result result;
  // The time limit ends a program that hangs, and the empty input keeps one that reads standard
  // input from waiting for a terminal. A run cut off by the limit gives code 124, which is
  // timeout's own.
  FILE* pipe = popen(("timeout 30 sh -c " + Quote(command) + " 2>&1 </dev/null").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.out.append(buffer.data(), n);
  // The pipe is read to its end before this, since pclose waits for the command and a full pipe
  // would keep it from finishing.
  const int status = pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// One staged install for the whole suite: it is the slow part.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A writable array, because mkdtemp replaces the X's in place with the name it made.
    char name[] = "/tmp/tolvik-install-XXXXXX";
    // Leaves both pointers null, which SetUp turns into a failure of every test.
    if (mkdtemp(name) == nullptr) return;
    destdir_ = new std::string(name);
    install_ = new Result(Shell("DESTDIR=" + Quote(*destdir_) + " " + Quote(CMAKE_PROGRAM) + " --install " +
                                Quote(BUILD_TREE) + " --prefix /usr"));
  }
  static void TearDownTestSuite() {
    // With no folder made there is nothing to remove, and deleting the null pointers below does
    // nothing.
    if (destdir_ != nullptr) fs::remove_all(*destdir_);
    delete destdir_;
    delete install_;
    destdir_ = nullptr;
    install_ = nullptr;
  }
  // A fatal failure here keeps the test body from running, so the tests can use Staged without
  // checking the pointers. The null check has to come first because the next line reads through
  // the pointer.
  void SetUp() override {
    ASSERT_NE(install_, nullptr) << "no scratch folder";
    ASSERT_EQ(install_->code, 0) << install_->out;
  }
  // The path starts with a slash and includes the prefix: "/usr/bin/menu" becomes the scratch
  // folder followed by /usr/bin/menu.
  static std::string Staged(const std::string& path) { return *destdir_ + path; }

  static inline std::string* destdir_ = nullptr;
  static inline Result* install_ = nullptr;
};

TEST_F(Installed, EveryFileLandsInTheGnuLayout) {
  for (const char* path : {"/usr/bin/tolvik",
                           "/usr/bin/menu",
                           "/usr/bin/mnu",
                           "/usr/share/man/man1/tolvik.1",
                           "/usr/share/man/man1/menu.1",
                           "/usr/share/man/man1/mnu.1",
                           "/usr/share/man/man5/tolvik-menu.5",
                           "/usr/share/man/man5/tolvik-locked.toml.5",
                           "/usr/share/tolvik/shell-escapes",
                           "/usr/share/doc/tolvik/README.md",
                           "/usr/share/doc/tolvik/LICENSE",
                           "/usr/share/doc/tolvik/changelog",
                           "/usr/share/doc/tolvik/security.md",
                           "/usr/share/doc/tolvik/examples/MAIN.MNU",
                           "/usr/share/doc/tolvik/examples/TOOLS.MNU",
                           "/usr/share/doc/tolvik/examples/README",
                           "/usr/share/doc/tolvik/examples/DOS/GREET/HELLO.BAT",
                           "/usr/share/bash-completion/completions/menu",
                           "/usr/share/bash-completion/completions/mnu",
                           "/usr/share/bash-completion/completions/tolvik"}) {
    EXPECT_TRUE(fs::is_regular_file(Staged(path))) << path;
  }
  // Five records of 512 bytes make 2560, so a file altered or cut on the way would show here.
  EXPECT_EQ(fs::file_size(Staged("/usr/share/doc/tolvik/examples/MAIN.MNU")), 5u * 512u) << "the demo's five entries";
  EXPECT_EQ(access(Staged("/usr/bin/menu").c_str(), X_OK), 0);
}

TEST_F(Installed, ProgramsTellTheirVersion) {
  for (const char* program : {"menu", "tolvik", "mnu"}) {
    const Result result = Shell(Quote(Staged(std::string("/usr/bin/") + program)) + " --version");
    EXPECT_EQ(result.code, 0) << program;
    // The output includes standard error, so a stray warning fails this as surely as a wrong
    // version.
    EXPECT_EQ(result.out, std::string(program) + " (Tolvik) " TOLVIK_VERSION_TEXT "\n");
  }
}

// The installed mnu finds the installed list of programs that escape.
TEST_F(Installed, TheLockedCheckFindsItsList) {
  // Lies inside the shared install, so the menu made here remains there for tests that run later.
  const std::string menus = *destdir_ + "/menus";
  fs::create_directories(menus);
  // The here-document replaces the empty input that Shell sets up, and "load -" reads it. The
  // quoted EOF keeps the shell from expanding anything in the text, and the end mark needs a line
  // to itself.
  const Result made = Shell("cd " + Quote(menus) + " && " + Quote(Staged("/usr/bin/mnu")) +
                            " load - <<'EOF'\n[[menu]]\nfile = 'MAIN.MNU'\n[[menu.entry]]\ndescription = 'Shell'\n"
                            "drive = 'C'\npath = '\\BIN'\ncommand = 'SH'\nask_params = false\nEOF\n");
  ASSERT_EQ(made.code, 0) << made.out;
  const Result check = Shell("cd " + Quote(menus) + " && " + Quote(Staged("/usr/bin/mnu")) + " check --locked");
  // Code 1 is the wanted result: the entry runs SH, which the check reports.
  EXPECT_EQ(check.code, 1) << check.out;
  EXPECT_EQ(check.out, "MAIN.MNU:1: SH can open a shell or write files: a shell\n");
}

TEST_F(Installed, ManPagesRenderWithoutWarnings) {
  if (Shell("command -v man").code != 0) GTEST_SKIP() << "man is not installed (package man-db)";
  for (const char* page : {"/usr/share/man/man1/menu.1", "/usr/share/man/man1/tolvik.1", "/usr/share/man/man1/mnu.1",
                           "/usr/share/man/man5/tolvik-menu.5", "/usr/share/man/man5/tolvik-locked.toml.5"}) {
    SCOPED_TRACE(page);
    // Standard output is dropped: what is left are the warnings.
    const Result warnings = Shell("MANWIDTH=80 man --warnings -l " + Quote(Staged(page)) + " 2>&1 >/dev/null");
    EXPECT_EQ(warnings.code, 0);
    // In the command, standard error joins the pipe before standard output is dropped. The other
    // way round both would be dropped, and this check would pass for every page.
    EXPECT_EQ(warnings.out, "");
    // wc -L prints the width of the longest line, and the code of a pipeline is that of its last
    // command, so only the number is looked at.
    const Result text = Shell("MANWIDTH=80 man -l " + Quote(Staged(page)) + " | wc -L");
    EXPECT_LE(std::atoi(text.out.c_str()), 80) << "no line wider than the terminal";
  }
}

// The man pages and the examples' README name the examples and the program
// where this install put them, as given by --prefix at install time.
TEST_F(Installed, TheDocumentsNameThePathsOfTheirOwnPrefix) {
  // Kept without the prefix, so that one list serves both the /usr and the /usr/local install.
  const std::string pages[] = {"/share/man/man1/menu.1", "/share/man/man5/tolvik-menu.5",
                               "/share/doc/tolvik/examples/README"};
  for (const std::string& page : pages) {
    const Result here = Shell("grep -c /usr/share/doc/tolvik/examples " + Quote(Staged("/usr" + page)));
    // grep -c prints the number of matching lines. For a missing page it prints a message instead,
    // which atoi reads as 0, so that fails too.
    EXPECT_NE(std::atoi(here.out.c_str()), 0) << page;
  }
  char name[] = "/tmp/tolvik-install-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string other = name;
  // Installs the same build tree a second time, so a path fixed when the tree was built would show
  // up as wrong.
  const Result local = Shell("DESTDIR=" + Quote(other) + " " + Quote(CMAKE_PROGRAM) + " --install " +
                             Quote(BUILD_TREE) + " --prefix /usr/local");
  ASSERT_EQ(local.code, 0) << local.out;
  for (const std::string& page : pages) {
    SCOPED_TRACE(page);
    const std::string text = Shell("cat " + Quote(other + "/usr/local" + page)).out;
    EXPECT_NE(text.find("/usr/local/share/doc/tolvik/examples"), std::string::npos);
    // "/usr/local/share/doc" does not contain "/usr/share/doc", so a hit here can only be a path
    // left from another prefix.
    EXPECT_EQ(text.find("/usr/share/doc"), std::string::npos);
  }
  // The page source is searched, not the rendered page, hence the roff escape "\-" for the hyphen.
  EXPECT_NE(Shell("cat " + Quote(other + "/usr/local/share/man/man1/menu.1")).out.find("chsh \\-s /usr/local/bin/menu"),
            std::string::npos);
  fs::remove_all(other);
}

// The uninstall script removes every file that the manifest lists, under
// DESTDIR, and nothing else.
TEST_F(Installed, UninstallRemovesWhatTheManifestLists) {
  char name[] = "/tmp/tolvik-install-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string copy = name;
  // Works on a copy, as the uninstall would empty the install that the other tests share. The "/."
  // copies the contents into the existing folder instead of making a subfolder.
  ASSERT_EQ(Shell("cp -a " + Quote(*destdir_) + "/. " + Quote(copy)).code, 0);
  // Exists only in the copy, so the manifest does not list it and it has to survive.
  const std::string kept = copy + "/usr/share/doc/tolvik/NOTES";
  ASSERT_EQ(Shell("echo mine > " + Quote(kept)).code, 0);
  // The manifest as an install writes it: the paths without DESTDIR.
  const std::string manifest = copy + ".manifest";
  // Lists everything that is not a folder, and sed turns "./usr/bin/menu" into "/usr/bin/menu".
  // Files that earlier tests left in the shared install are listed as well, so they are removed
  // from the copy too. The manifest lies beside the copy and stays out of the listing below.
  ASSERT_EQ(Shell("cd " + Quote(*destdir_) + " && find . ! -type d | sed 's/^\\.//' > " + Quote(manifest)).code, 0);
  // The -D setting has to stand before -P, or the script would not see it.
  const Result removed = Shell("DESTDIR=" + Quote(copy) + " " + Quote(CMAKE_PROGRAM) +
                               " -DMANIFEST=" + Quote(manifest) + " -P " + Quote(UNINSTALL_SCRIPT));
  EXPECT_EQ(removed.code, 0) << removed.out;
  // Folders are left out of this listing, so empty ones that remain do not count.
  EXPECT_EQ(Shell("cd " + Quote(copy) + " && find . ! -type d").out, "./usr/share/doc/tolvik/NOTES\n");
  fs::remove_all(copy);
  fs::remove(manifest);
}

// bash completion as installed: sourced in bash, asked for the end of a line.
TEST_F(Installed, BashCompletesTheOptionsVerbsAndFolders) {
  if (Shell("command -v bash").code != 0) GTEST_SKIP() << "bash is not installed";
  char name[] = "/tmp/tolvik-complete-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string dir = name;
  // All four names start with m, two folders and two files, so the replies show whether a position
  // takes folders only or files too.
  ASSERT_EQ(Shell("cd " + Quote(dir) + " && mkdir menus maps && touch menus.toml mine.conf").code, 0);
  struct Case {
    const char* program;
    const char* line;
    const char* replies;  // sorted, one a line
  };
  // A space at the end of a line matters: "mnu " asks for a new word, while "mnu t" completes the
  // word begun.
  for (const Case& c : {
           Case{"tolvik", "tolvik --", "--help\n--version\n"},
           Case{"tolvik", "tolvik -", "--help\n--version\n-V\n-h\n"},
           Case{"menu", "menu --dos", "--dos-drive=\n--dosbox-conf=\n--dosbox=\n"},
           Case{"menu", "menu --lo", "--locked\n--log-facility=\n--log-file=\n"},
           Case{"menu", "menu --config mi", "mine.conf\n"},
           Case{"menu", "menu --log-facility=authp", "authpriv\n"},
           Case{"menu", "menu -C m", "maps\nmenus\n"},
           Case{"menu", "menu --directory=me", "menus\n"},
           Case{"menu", "menu --drive D=me", "menus\n"},
           Case{"menu", "menu --dos-drive=D=ma", "maps\n"},
           Case{"menu", "menu --drive me", ""},  // the letter comes first
           Case{"menu", "menu --dosbox-conf mi", "mine.conf\n"},
           Case{"mnu", "mnu ", "check\ndump\nload\ntree\n"},
           Case{"mnu", "mnu t", "tree\n"},
           Case{"mnu", "mnu dump m", "maps\nmenus\n"},
           Case{"mnu", "mnu dump menus ", ""},  // one folder at most
           Case{"mnu", "mnu load me", "menus\nmenus.toml\n"},
           Case{"mnu", "mnu load menus.toml me", "menus\n"},
           Case{"mnu", "mnu tree --", "--as=\n--config=\n--help\n--version\n"},
           Case{"mnu", "mnu tree --as=roo", "root\n"},
           Case{"mnu", "mnu check --d", "--dos-drive=\n--drive=\n"},
           Case{"mnu", "mnu check --drive=D=ma", "maps\n"},
           Case{"mnu", "mnu check --l", "--locked\n"},
           Case{"mnu", "mnu check --config=mi", "mine.conf\n"},
           Case{"mnu", "mnu check --config mine.conf m", "maps\nmenus\n"},
           Case{"mnu", "mnu tree --a", "--as=\n"},
           Case{"mnu", "mnu -d D=maps ch", "check\n"},
       }) {
    SCOPED_TRACE(c.line);
    const std::string file = Staged(std::string("/usr/share/bash-completion/completions/") + c.program);
    // Runs inside the scratch folder because the names to complete are relative to it. The two
    // options keep the user's own bash setup from adding completions.
    const Result replies = Shell("cd " + Quote(dir) + " && bash --norc --noprofile " + Quote(COMPLETE_LINE_SCRIPT) +
                                 " " + Quote(file) + " " + Quote(c.line));
    EXPECT_EQ(replies.code, 0);
    EXPECT_EQ(replies.out, c.replies);
  }
  fs::remove_all(dir);
}

}  // namespace
