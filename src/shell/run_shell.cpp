#include "shell/run_shell.h"

#include <cstdint>

#include "base/launch_contract.h"
#include "editor/entry_dialogs.h"
#include "menus/launch_script.h"
#include "menus/menu_entry.h"
#include "menus/menu_files.h"
#include "screen/console.h"
#include "screen/start_screen.h"
#include "shell/help_page.h"
#include "shell/shell_screens.h"

namespace tolvik {

namespace {

constexpr std::uint8_t MenuTopRow = 2;  // row 1 holds the title
constexpr std::size_t ParamLineWidth = 80;

void StartUp(ShellState& shell) {
  LoopState& loop = shell.Loop;
  loop.CommandChosen = false;
  ReadHomeDir(shell.Menus);
  loop.MenuTitle = "Main menu";
  loop.MenuFileName = "MAIN.MNU";
  shell.Menus.Menu.List.Init(MenuTopRow);
  loop.Paths.Init();
}

void EndShell(ShellState& shell) {
  shell.Menus.Menu.Clear();
  shell.Loop.Paths.Done();
  shell.Con.SetColors(15, 0);
  shell.Con.ClearScreen();
}

// The new-entry dialog for a menu without entries, then the save that
// writes the menu's file, also when the dialog was left with ESC.
void DefineFirstEntry(ShellState& shell) {
  AddEntry(shell.Con, shell.Menus);
  SaveMenu(shell.Menus);
}

// The menu above becomes the current one again; it must still load.
void ReturnToParent(ShellState& shell) {
  LoopState& loop = shell.Loop;
  loop.Paths.Pop(loop.MenuFileName);
  loop.Paths.Pop(loop.MenuTitle);
  if (!LoadMenu(shell.Menus, loop.MenuFileName)) ReadErrorStop(shell.Con, loop.MenuFileName);
}

// A copy of the entry: loading the submenu refills the table.
void EnterSubmenu(ShellState& shell, const MenuEntry entry) {
  LoopState& loop = shell.Loop;
  loop.Paths.Push(loop.MenuTitle);
  loop.MenuTitle = entry.Description;
  loop.Paths.Push(loop.MenuFileName);
  loop.MenuFileName = entry.Path;
  if (LoadMenu(shell.Menus, loop.MenuFileName)) return;
  if (shell.Menus.Locked) {
    // Nobody may define its first entry: the submenu is not there.
    shell.Con.Beep();
    ReturnToParent(shell);
    return;
  }
  MissingMenuScreen(shell.Con, loop.MenuTitle);
  shell.Menus.Menu.Clear();
  DefineFirstEntry(shell);
}

// A command whose drive, directory or command line would end or split a
// line of the launch script is not run: its script would run something else.
bool Launchable(const MenuEntry& entry) {
  return FitsBatchLine(std::string_view(&entry.Drive, 1)) && FitsBatchLine(entry.Path.View()) &&
         FitsBatchLine(entry.Command.View());
}

void LaunchCommand(ShellState& shell, std::uint8_t n) {
  PString<80> params;
  const MenuEntry& entry = shell.Menus.Menu.EntryTable[n];
  if (entry.AskParams != 0) {
    StartScreen(shell.Con);
    shell.Con.WriteLn(entry.ParamPrompt);
    params = shell.Con.ReadLine(ParamLineWidth);
  }
  WriteLaunchScript(shell.Menus, n, params);
  shell.Loop.CommandChosen = true;
}

// ESC, or an empty menu. True when the top menu is left.
bool GoBack(ShellState& shell) {
  if (shell.Loop.Paths.IsEmpty()) {
    WriteLaunchScript(shell.Menus, 0, "");
    return true;
  }
  ReturnToParent(shell);
  return false;
}

bool IsEditorKey(std::uint8_t key) { return key >= pickexit::F2 && key <= pickexit::F5; }

// Acts on the key that ended the pick on entry n. True when the shell is done.
bool Act(ShellState& shell, std::uint8_t key, std::uint8_t n) {
  Console& con = shell.Con;
  MenuState& menus = shell.Menus;
  const MenuEntry& entry = menus.Menu.EntryTable[n];
  // Locked, the editor's keys are keys the menu does not take.
  if (menus.Locked && IsEditorKey(key)) key = 0;
  switch (key) {
    case pickexit::Enter:
      // An entry that cannot be opened is a key without a meaning here.
      if (entry.IsSubmenu != 0) {
        if (IsBareFileName(entry.Path.View()))
          EnterSubmenu(shell, entry);
        else
          con.Beep();
        return false;
      }
      if (!Launchable(entry)) {
        con.Beep();
        return false;
      }
      LaunchCommand(shell, n);
      return true;
    case pickexit::Esc:
      return GoBack(shell);
    case pickexit::F1:
      ShowHelp(con, menus.Locked);
      return false;
    case pickexit::F2:
      if (menus.Menu.EntryCount >= MaxEntries) {
        MessageScreen(con, "It is impossible to add more entries to the current menu!");
        return false;
      }
      AddEntry(con, menus);
      break;
    case pickexit::F3:
      ModifyEntry(con, menus, n);
      break;
    case pickexit::F4:
      MoveEntry(con, menus, n);
      break;
    case pickexit::F5:
      DeleteEntry(con, menus, n);
      break;
    default:  // F6 to F10, and F2 to F5 when locked
      con.Beep();
      return false;
  }
  SaveMenu(menus);  // after every dialog, whatever it did
  return false;
}

}  // namespace

void RunShell(ShellState& shell) {
  StartUp(shell);
  if (!LoadMenu(shell.Menus, shell.Loop.MenuFileName)) {
    if (!WelcomeScreen(shell.Con, shell.Menus.Locked)) {
      EndShell(shell);  // no launch script: an earlier one stays as it is
      return;
    }
    DefineFirstEntry(shell);
  }
  MenuList& list = shell.Menus.Menu.List;
  bool done = false;
  while (!done) {
    StartScreen(shell.Con);
    shell.Con.Write(shell.Loop.MenuTitle);
    shell.Con.WriteLn(".");
    // Every pass starts on entry 1. An empty menu returns at once as ESC.
    PString<80> chosen;
    const std::uint8_t n = list.Select(shell.Con, 1, chosen);
    done = Act(shell, list.GetExitKey(), n);
  }
  EndShell(shell);
}

}  // namespace tolvik
