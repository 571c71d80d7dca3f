// The locked configuration read from its text: a whole good file, each kind
// of mistake with its line, the durations, the choice of a menu by user and
// group, the commands' environment and the audit log's quoting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/audit_log.h"
#include "driver/command_env.h"
#include "driver/locked_config.h"
#include "driver/menu_by_group.h"
#include "driver/toml_guard.h"

namespace tolvik {
namespace {

using Lines = std::vector<std::string>;

TEST(LockedConfig, AGoodFileSetsEverything) {
  const ConfigReading read = ParseLockedConfig(R"(# the team's login menu
idle_timeout = "15m"
log_facility = "local3"
log_file = "/var/log/tolvik.log"
path = "/usr/local/bin:/usr/bin"
env = { LANG = "C.UTF-8", TZ = "Europe/Oslo" }
keep_env = ["DISPLAY", "LC_*"]

[[menu]]
user = "ann"
folder = "/etc/tolvik/ann"

[[menu]]
group = "staff"
folder = "/etc/tolvik/staff"

[[menu]]
group = "*"
folder = "/etc/tolvik/everyone"
)",
                                               "locked.toml");
  ASSERT_EQ(read.errors, Lines{});
  const LockedConfig& c = read.config;
  EXPECT_EQ(c.idleSeconds, 900u);
  EXPECT_EQ(c.logFacility, "local3");
  EXPECT_EQ(c.logFile, "/var/log/tolvik.log");
  EXPECT_EQ(c.path, "/usr/local/bin:/usr/bin");
  EXPECT_EQ(c.env, (std::vector<std::pair<std::string, std::string>>{{"LANG", "C.UTF-8"}, {"TZ", "Europe/Oslo"}}));
  EXPECT_EQ(c.keepEnv, (Lines{"DISPLAY", "LC_*"}));
  ASSERT_EQ(c.menus.size(), 3u);
  EXPECT_EQ(c.menus[0].kind, MenuChoice::Kind::User);
  EXPECT_EQ(c.menus[1].name, "staff");
  EXPECT_EQ(c.menus[1].line, 13u);
  EXPECT_EQ(c.menus[2].folder, "/etc/tolvik/everyone");
  EXPECT_EQ(ParseLockedConfig("", "empty.toml").errors, Lines{}) << "an empty file changes nothing";
  EXPECT_EQ(ParseLockedConfig("idle_timeout = 600", "f").config.idleSeconds, 600u) << "a number is seconds";
}

// Each mistake is one line, FILE:LINE: message, on the line of the value.
TEST(LockedConfig, EachMistakeNamesItsLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"idle = \"5m\"",
       "f:1: unknown key 'idle'; the file holds idle_timeout, log_facility, log_file, path, env, "
       "keep_env and [[menu]]"},
      {"\nidle_timeout = \"5 minutes\"",
       "f:2: idle_timeout '5 minutes' is no duration; write it as \"15m\", \"90s\" "
       "or \"1h30m\""},
      {"idle_timeout = -1", "f:1: idle_timeout must not be negative"},
      {"idle_timeout = true", "f:1: idle_timeout must be a string"},
      {"log_facility = \"kern\"",
       "f:1: log_facility 'kern' is not one of auth, authpriv, daemon, user, local0 to local7"},
      {"log_file = \"audit.log\"", "f:1: log_file must be an absolute path, not 'audit.log'"},
      {"path = \"/usr/bin::/bin\"",
       "f:1: path '/usr/bin::/bin' holds the relative entry ''; every entry must start with /"},
      {"path = \"/usr/bin:bin\"",
       "f:1: path '/usr/bin:bin' holds the relative entry 'bin'; every entry must start with /"},
      {"env = \"LANG=C\"", "f:1: env must be a table of names and strings, as env = { LANG = \"C.UTF-8\" }"},
      {"env = { \"A-B\" = \"x\" }", "f:1: env: 'A-B' cannot be the name of an environment variable"},
      {"env = { A = 1 }", "f:1: env.A must be a string"},
      {"keep_env = \"TZ\"", "f:1: keep_env must be an array of names, as keep_env = [\"TZ\", \"LC_*\"]"},
      {"keep_env = [\"*\"]", "f:1: keep_env: '*' is no variable name (a trailing * keeps every name it begins)"},
      {"[[menu]]\nfolder = \"/m\"", "f:1: [[menu]] needs one of group = \"NAME\" or user = \"NAME\""},
      {"[[menu]]\ngroup = \"a\"\nuser = \"b\"\nfolder = \"/m\"",
       "f:1: [[menu]] needs one of group = \"NAME\" or user = \"NAME\""},
      {"[[menu]]\ngroup = \"staff\"", "f:1: [[menu]] without folder = \"/absolute/path\""},
      {"[[menu]]\ngroup = \"staff\"\nfolder = \"menus\"", "f:3: folder must be an absolute path, not 'menus'"},
      {"[[menu]]\nuser = \"*\"\nfolder = \"/m\"", "f:2: user must name a user"},
      {"[[menu]]\ngroup = \"staff\"\nfolder = \"/m\"\nshell = \"/bin/sh\"",
       "f:4: unknown key 'shell' in [[menu]]; it holds group or user, and folder"},
      {"[[menu]]\ngroup = \"a\"\nfolder = \"/m\"\n[[menu]]\ngroup = \"a\"\nfolder = \"/n\"",
       "f:5: [[menu]] for 'a' again; the first is on line 1"},
      {"menu = \"/etc/tolvik\"", "f:1: menu must be [[menu]] tables, each with group or user and folder"},
      {"idle_timeout = ", "f:1: Error while parsing key-value pair: encountered end-of-file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseLockedConfig(c.text, "f").errors, Lines{c.error});
  }
  EXPECT_EQ(ParseLockedConfig("path = \"bin\"\nidle_timeout = \"soon\"\n", "f").errors,
            (Lines{"f:1: path 'bin' holds the relative entry 'bin'; every entry must start with /",
                   "f:2: idle_timeout 'soon' is no duration; write it as \"15m\", \"90s\" or \"1h30m\""}))
      << "every mistake, in the file's order";
}

// toml++ 3.3 reaches an unreachable point (undefined behaviour) on such
// characters; they are refused before it sees them, and only they.
TEST(LockedConfig, TextTheParserCannotBeGivenIsRefusedFirst) {
  struct Case {
    std::string text;
    std::optional<unsigned> line;
  };
  const std::vector<Case> cases = {
      {"\xEF\xBA\xBF"
       "aciAlgZ\", \"Li",
       1u},                                  // U+FEBF where a key stands: what the fuzzer found
      {"a = 1\n\xCC\xAA", 2u},               // U+032A
      {"a = [1,\xC2\xA7 2]", 1u},            // between the values of an array
      {"s = \"\"\"\\\n\xC2\xA7\"\"\"", 2u},  // first after a line-ending backslash
      {"s = \"\"\"\\  \r\n\n  \xC2\xA7\"\"\"", 3u},
      {"a = \"\xC3\xA9t\xC3\xA9\"  # caf\xC3\xA9\n", std::nullopt},  // in a string and a comment
      {"a = 'd\xC3\xA9j\xC3\xA0'\nb = '''\n\xC3\xA9\n'''", std::nullopt},
      {"s = \"\"\"\\n\xC2\xA7 \\\"\xC2\xA7\"\"\"", std::nullopt},  // escapes that end no line
      {"\"k\xC3\xA9y\" = 1", std::nullopt},                        // a quoted key
      {"path =1u:bn\"/x\xCE\x8A:\"", 1u},                          // a quote inside a bare word opens no string
      {"i =0\".\"\"\"\" \xCE\x89\"", 1u},                          // nor does one after it
      {"i = 0.\"\xCE\x89\"", 1u},                                  // a dot in a value leads to no key
      {"a = \"x\\\xEF\xB9\xBF\"", 1u},                             // right after a backslash
      {"a = 0xx+={\"/b\xCF\x8C\"", 1u},                            // a bare value runs on past = and {
      {"a=\"\xC3\xA9\"\nb = [1,\"\xC3\xA9\"]\nc = 1.5 # \xC3\xA9\nd = {e=\"\xC3\xA9\"}", std::nullopt},
      {"\"\"\"k\"\\\xEF\xB9\xBF\" = 1", 1u},        // three quotes open a string where a key stands
      {"\"\"\"k\"x#\\\\\\\xEF\xB9\xBF\"\"\"", 1u},  // and a # inside it is no comment
      {"\"\"\"k\\ \xCE\x89\"\"\"", 1u},             // the blanks after a backslash in it are white space
      {"a = [\n  # list\n  \"\xC3\xA9\",\n  'b'\n]\nx.\"\xC3\xA9\" = {k = \"\xC3\xA9\"}", std::nullopt},
      // A date, a blank and a digit: the parser reads on as into a time,
      // through the next character, a line end too.
      {"d = 1979-05-27 0\n\"\xC3\xA9", 2u},
      {"d = 1979-05-27 07:32:00\ns = \"\xC3\xA9\"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LineOfStrayCharacter(c.text), c.line);
  }
  EXPECT_EQ(ParseLockedConfig("\xEF\xBA\xBF"
                              "aciAlgZ\", \"Li",
                              "f")
                .errors,
            Lines{"f:1: a character other than ASCII outside quotes and comments (or first after a line-ending "
                  "backslash); TOML has none there"});
  EXPECT_EQ(ParseLockedConfig("[[menu]]\ngroup = \"\xC3\xA9quipe\"\nfolder = \"/etc/tolvik/\xC3\xA9\"\n", "f").errors,
            Lines{})
      << "names in quotes may be any UTF-8";
}

TEST(LockedConfig, Durations) {
  struct Case {
    const char* text;
    std::optional<unsigned> seconds;
  };
  for (const Case& c : {Case{"15m", 900u}, Case{"90s", 90u}, Case{"1h30m", 5400u}, Case{"2h", 7200u},
                        Case{"1h1m1s", 3661u}, Case{"0", 0u}, Case{"", std::nullopt}, Case{"15", std::nullopt},
                        Case{"m", std::nullopt}, Case{"30m1h", std::nullopt}, Case{"1m1m", std::nullopt},
                        Case{"1d", std::nullopt}, Case{"-5m", std::nullopt}, Case{"99999999999s", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDuration(c.text), c.seconds);
  }
}

// The first table that names the user or one of the user's groups, in the
// file's order; "*" only when none does, wherever it stands.
TEST(MenuByGroup, FirstMatchThenTheDefault) {
  const std::vector<MenuChoice> menus = {
      {MenuChoice::Kind::Group, "*", "/everyone", 1},
      {MenuChoice::Kind::Group, "staff", "/staff", 4},
      {MenuChoice::Kind::User, "ann", "/ann", 7},
      {MenuChoice::Kind::Group, "audit", "/audit", 10},
  };
  struct Case {
    std::string user;
    std::vector<std::string> groups;
    std::string folder;
  };
  for (const Case& c : {Case{"ann", {"ann", "staff"}, "/staff"}, Case{"ann", {"ann"}, "/ann"},
                        Case{"bob", {"users", "audit"}, "/audit"}, Case{"bob", {"audit", "staff"}, "/staff"},
                        Case{"eve", {"users"}, "/everyone"}, Case{"eve", {}, "/everyone"}}) {
    SCOPED_TRACE(c.user);
    UserAccount account;
    account.name = c.user;
    account.groups = c.groups;
    const MenuChoice* choice = ChooseMenu(menus, account);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->folder, c.folder);
  }
  UserAccount eve;
  eve.name = "eve";
  eve.groups = {"users"};
  EXPECT_EQ(ChooseMenu({menus.begin() + 1, menus.end()}, eve), nullptr) << "no match and no default";
}

TEST(CommandEnvironment, SmallAndKnownThenTheAdministratorsSettings) {
  UserAccount ann;
  ann.name = "ann";
  ann.home = "/home/ann";
  const Lines login = {"PATH=/home/ann/bin:/usr/bin",
                       "HOME=/tmp/fake",
                       "USER=root",
                       "TERM=xterm-256color",
                       "LANG=nb_NO.UTF-8",
                       "LC_TIME=C",
                       "PAGER=less",
                       "EDITOR=vi",
                       "LD_PRELOAD=/tmp/x.so",
                       "SHELL=/bin/bash",
                       "TZ=UTC",
                       "DISPLAY=:0",
                       "LESSOPEN=|/tmp/x %s"};
  EXPECT_EQ(LockedCommandEnvironment({}, ann, login),
            (Lines{"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=/home/ann", "USER=ann", "LOGNAME=ann",
                   "TERM=xterm-256color", "LANG=nb_NO.UTF-8", "LC_TIME=C", "SHELL=/bin/false", "LESSSECURE=1"}));
  LockedConfig config;
  config.path = "/opt/team/bin";
  config.keepEnv = {"TZ", "DISP*"};
  config.env = {{"LANG", "C.UTF-8"}, {"PAGER", "/bin/cat"}};
  EXPECT_EQ(
      LockedCommandEnvironment(config, ann, login),
      (Lines{"PATH=/opt/team/bin", "HOME=/home/ann", "USER=ann", "LOGNAME=ann", "TERM=xterm-256color", "LANG=C.UTF-8",
             "LC_TIME=C", "SHELL=/bin/false", "LESSSECURE=1", "TZ=UTC", "DISPLAY=:0", "PAGER=/bin/cat"}));
}

// Whatever a word holds, it stays one field, and the quoting can be undone.
TEST(AuditLog, TextsStayOneFieldAndCanBeReadBack) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  for (const Case& c : {Case{"plain", "\"plain\""}, Case{"two words", "\"two words\""}, Case{"", "\"\""},
                        Case{"say \"hi\"", "\"say \\\"hi\\\"\""}, Case{"C:\\DOS", "\"C:\\\\DOS\""},
                        Case{"a\nevent=end b", "\"a\\nevent=end b\""}, Case{"\t\r", "\"\\t\\r\""},
                        Case{std::string("\x1B[2J\x7F\0", 6), "\"\\x1B[2J\\x7F\\x00\""},
                        Case{"Gr\xC3\xBC\xC3\x9F"
                             "e",
                             "\"Gr\xC3\xBC\xC3\x9F"
                             "e\""}}) {
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(AuditText(c.text), c.quoted);
  }
  EXPECT_EQ(AuditWords({"-l", "a b", "\"", ""}), "[\"-l\",\"a b\",\"\\\"\",\"\"]");
  EXPECT_EQ(AuditWords({}), "[]");
}

}  // namespace
}  // namespace tolvik
