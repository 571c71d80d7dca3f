#include "menus/launch_script.h"

#include <string>

#include "base/launch_contract.h"
#include "base/pstring.h"
#include "dos/dos_files.h"
#include "menus/menu_entry.h"

namespace tolvik {

namespace {

// The script is put together first and written in one call, which is
// tested at once; a failure ends the program and leaves whatever part of
// the script was written.
void Line(std::string& script, std::string_view text) {
  script += text;
  script += LaunchLineEnd;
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
  std::string text;
  if (entryIndex == 0) {
    // Leaving the top menu: no MENU line, so the outside loop is over.
    Line(text, "CLS");
    Line(text, "CD \\");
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
      Line(text, std::string(EntryRemark) + description.substr(0, description.find_first_of(BatchLineBreakers)));
    }
    Line(text, "ECHO=OFF");
    Line(text, std::string{entry.Drive, ':'});
    Line(text, "CD " + entry.Path.Str());
    Line(text, command);  // whole, however long: no line is shortened
    Line(text, std::string{menus.HomeDrive, ':'});
    Line(text, "CD " + menus.HomeDir.Str());
    Line(text, "MENU");  // the outside loop starts the shell again
  }
  dos::Check(script.Write(text));
  // The loop driver reads the script back at once and removes it.
  dos::Check(script.CloseUnsynced());
}

}  // namespace tolvik
