#include "shell/run_shell.h"

#include <cstdint>

#include "base/launch_contract.h"
#include "screen/console.h"
#include "editor/entry_dialogs.h"
#include "shell/help_page.h"
#include "shell/loop_state.h"
#include "menus/launch_script.h"
#include "menus/menu_entry.h"
#include "menus/menu_files.h"
#include "menus/menu_state.h"
#include "screen/screen_module.h"
#include "screen/start_screen.h"
#include "shell/shell_screens.h"

namespace tolvik {

namespace {

constexpr std::uint8_t MenuTopRow = 2;  // row 1 holds the title
constexpr std::size_t ParamLineWidth = 80;

void StartUp() {
  CommandWasChosen = false;
  ReadHomeDir();
  MenuTitle = "Main menu";
  MenuFileName = "MAIN.MNU";
  TheMenuList.Init(MenuTopRow);
  ThePathStack.Init();
}

void EndShell(Console& con) {
  TheMenu.Clear();
  ThePathStack.Done();
  SetColors(con, 15, 0);
  con.ClearScreen();
}

// The new-entry dialog for a menu without entries, then the save that
// writes the menu's file, also when the dialog was left with ESC.
void DefineFirstEntry(Console& con) {
  AddEntry(con);
  SaveMenu();
}

// The menu above becomes the current one again; it must still load.
void ReturnToParent(Console& con) {
  ThePathStack.Pop(MenuFileName);
  ThePathStack.Pop(MenuTitle);
  if (!LoadMenu(MenuFileName)) ReadErrorStop(con, MenuFileName);
}

// A copy of the entry: loading the submenu refills the table.
void EnterSubmenu(Console& con, const MenuEntry entry) {
  ThePathStack.Push(MenuTitle);
  MenuTitle = entry.Description;
  ThePathStack.Push(MenuFileName);
  MenuFileName = entry.Path;
  if (LoadMenu(MenuFileName)) return;
  if (ShellLocked) {
    // Nobody may define its first entry: the submenu is not there.
    Beep(con);
    ReturnToParent(con);
    return;
  }
  MissingMenuScreen(con, MenuTitle);
  TheMenu.Clear();
  DefineFirstEntry(con);
}

// A command whose drive, directory or command line would end or split a
// line of the launch script is not run: its script would run something else.
bool Launchable(const MenuEntry& entry) {
  return FitsBatchLine(std::string_view(&entry.Drive, 1)) && FitsBatchLine(entry.Path.View()) &&
         FitsBatchLine(entry.Command.View());
}

void LaunchCommand(Console& con, std::uint8_t n) {
  PString<80> params;
  const MenuEntry& entry = EntryTable[n];
  if (entry.AskParams != 0) {
    StartScreen(con);
    con.WriteLn(entry.ParamPrompt);
    params = con.ReadLine(ParamLineWidth);
  }
  WriteLaunchScript(n, params);
  CommandWasChosen = true;
}

// ESC, or an empty menu. True when the top menu is left.
bool GoBack(Console& con) {
  if (ThePathStack.IsEmpty()) {
    WriteLaunchScript(0, "");
    return true;
  }
  ReturnToParent(con);
  return false;
}

bool IsEditorKey(std::uint8_t key) { return key >= exitkey::F2 && key <= exitkey::F5; }

// Acts on the key that ended the pick on entry n. True when the shell is done.
bool Act(Console& con, std::uint8_t key, std::uint8_t n) {
  // Locked, the editor's keys are keys the menu does not take.
  if (ShellLocked && IsEditorKey(key)) key = 0;
  switch (key) {
    case exitkey::Enter:
      // An entry that cannot be opened is a key without a meaning here.
      if (EntryTable[n].IsSubmenu != 0) {
        if (IsBareFileName(EntryTable[n].Path.View()))
          EnterSubmenu(con, EntryTable[n]);
        else
          Beep(con);
        return false;
      }
      if (!Launchable(EntryTable[n])) {
        Beep(con);
        return false;
      }
      LaunchCommand(con, n);
      return true;
    case exitkey::Esc:
      return GoBack(con);
    case exitkey::F1:
      ShowHelp(con);
      return false;
    case exitkey::F2:
      if (EntryCount >= MaxEntries) {
        MessageScreen(con, "It is impossible to add more entries to the current menu!");
        return false;
      }
      AddEntry(con);
      break;
    case exitkey::F3:
      ModifyEntry(con, n);
      break;
    case exitkey::F4:
      MoveEntry(con, n);
      break;
    case exitkey::F5:
      DeleteEntry(con, n);
      break;
    default:  // F6 to F10, and F2 to F5 when locked
      Beep(con);
      return false;
  }
  SaveMenu();  // after every dialog, whatever it did
  return false;
}

}  // namespace

bool CommandChosen() { return CommandWasChosen; }

void RunShell(Console& con) {
  StartUp();
  if (!LoadMenu(MenuFileName)) {
    if (!WelcomeScreen(con)) {
      EndShell(con);  // no launch script: an earlier one stays as it is
      return;
    }
    DefineFirstEntry(con);
  }
  bool done = false;
  while (!done) {
    StartScreen(con);
    con.Write(MenuTitle);
    con.WriteLn(".");
    // Every pass starts on entry 1. An empty menu returns at once as ESC.
    PString<80> chosen;
    const std::uint8_t n = TheMenuList.Select(con, 1, chosen);
    done = Act(con, TheMenuList.GetExitKey(), n);
  }
  EndShell(con);
}

}  // namespace tolvik
