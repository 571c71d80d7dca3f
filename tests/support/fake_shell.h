#pragma once
// Stand-ins for the shell `tolvik`, which the driver starts: the launch
// scripts byte for byte as the shell writes them, and what one start of the
// shell does, as a test plans it.

#include <string>
#include <string_view>

#include "base/menu_record.h"

namespace tolvik::testing {

// Seven lines with CR LF ends, for a shell started in `homeDir` (a host path).
std::string CommandFormScript(const MenuEntry& entry, std::string_view params, const std::string& homeDir);
// "CLS" and "CD \", 11 bytes.
std::string LeavingFormScript();

// A command entry as the menu editor stores it: path and command in upper case.
MenuEntry CommandEntry(char drive, std::string_view path, std::string_view command, bool askParams);

// A host directory as a menu stores it: "/tmp/x/work" -> "\TMP\X\WORK".
std::string UpperDosDir(const std::string& hostDir);

// What the user does in one run of the shell.
struct Visit {
  enum class Kind {
    Choose,      // Enter on entry `entry` of MAIN.MNU, answering `params`: the command form
    Leave,       // ESC in the top menu: the leaving form
    EscWelcome,  // ESC at the welcome screen: no script, exit code 0
    Fail,        // the error stop and others: no script, exit code `code`
  };
  Kind kind = Kind::Leave;
  int entry = 1;
  std::string params;
  int code = 0;

  static Visit Choose(int entry, std::string params = {}) { return {Kind::Choose, entry, std::move(params), 0}; }
  static Visit Leave() { return {Kind::Leave, 0, {}, 0}; }
  static Visit EscWelcome() { return {Kind::EscWelcome, 0, {}, 0}; }
  static Visit Fail(int code) { return {Kind::Fail, 0, {}, code}; }
};

// Carries out `visit` for a shell started in `dir`, as the shell would: the
// script it writes into `scriptFolder`, and its exit code.
int PlayVisit(const Visit& visit, const std::string& dir, const std::string& scriptFolder);

}  // namespace tolvik::testing
