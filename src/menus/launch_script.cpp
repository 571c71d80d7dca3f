#include "menus/launch_script.h"

#include <string>

#include "base/launch_contract.h"
#include "base/pstring.h"
#include "dos/dos_files.h"
#include "menus/menu_entry.h"

namespace tolvik {

namespace {

// Every write is tested at once; a failure ends the program and leaves
// whatever part of the script was written.
void Line(dos::TextFile& script, std::string_view text) {
  dos::Check(script.Write(text));
  dos::Check(script.Write(LaunchLineEnd));
}

}  // namespace

void WriteLaunchScript(const MenuState& menus, std::uint8_t entryIndex, std::string_view params) {
  const std::string& folder = menus.ScriptFolder;
  // Locked, the menu folder is the administrator's: the script goes only
  // where the driver said (the program refuses to start without it).
  if (menus.Locked && folder.empty()) dos::Check(dos::AccessDenied);
  dos::TextFile script;
  if (folder.empty())
    script.Assign(LaunchScriptName);
  else
    script.AssignIn(folder, LaunchScriptName);
  dos::Check(script.Rewrite());
  if (entryIndex == 0) {
    // Leaving the top menu: no MENU line, so the outside loop is over.
    Line(script, "CLS");
    Line(script, "CD \\");
  } else {
    const MenuEntry& entry = menus.Menu.EntryTable[entryIndex];
    std::string command = entry.Command.Str();
    if (entry.AskParams != 0) {
      // Locked, the driver must tell the typed words from the command.
      command += menus.Locked ? ParamMark : ' ';
      // A parameter line never carries a line end into the script, nor the
      // mark that only the shell may set.
      const PString<80> typed(params);
      for (char c : typed.View())
        if (c != ParamMark && FitsBatchLine(std::string_view(&c, 1))) command += c;
    }
    // Locked, the driver's audit log names the entry: a remark that DOS
    // would pass over, cut short at anything that would end the line.
    if (menus.Locked) {
      const std::string description = entry.Description.Str();
      Line(script, std::string(EntryRemark) + description.substr(0, description.find_first_of(BatchLineBreakers)));
    }
    Line(script, "ECHO=OFF");
    Line(script, std::string{entry.Drive, ':'});
    Line(script, "CD " + entry.Path.Str());
    Line(script, command);  // whole, however long: no line is shortened
    Line(script, std::string{menus.HomeDrive, ':'});
    Line(script, "CD " + menus.HomeDir.Str());
    Line(script, "MENU");  // the outside loop starts the shell again
  }
  // The loop driver reads the script back at once and removes it.
  dos::Check(script.CloseUnsynced());
}

}  // namespace tolvik
