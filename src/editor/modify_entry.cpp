#include "screen/console.h"
#include "editor/dialog_texts.h"
#include "editor/entry_dialogs.h"
#include "menus/menu_entry.h"
#include "editor/prompt_text.h"
#include "screen/screen_module.h"
#include "screen/start_screen.h"
#include "menus/menu_state.h"

namespace tolvik {

namespace {

// A present value stands on its own line, closed by a full stop.
template <std::size_t N>
void ShowPresent(const PString<N>& value) {
  Write(value.View());
  WriteLn(".");
}

// The answer starts from the working copy's field; an empty answer gives the
// present value back, so a field can never be made empty. False on ESC.
template <std::size_t N>
bool AskField(PString<N>& field, const PString<N>& present) {
  PString<255> answer = field;
  PromptText(answer, InputAborted);
  if (InputAborted) return false;
  field = answer;  // cut to the field's width
  if (field.Empty()) field = present;
  return true;
}

// Enter keeps the present drive; a key that is no letter is echoed and the
// question asked again, without a beep. False on ESC.
bool AskDrive(char& drive, char present) {
  for (;;) {
    Write("New drive? ");
    char key = UpperAscii(static_cast<char>(ReadKey()));
    if (key == chr::Esc) return false;
    if (key == chr::Enter) key = present;
    drive = key;
    WriteChar(key);
    WriteLn();
    if (dialog::IsDriveLetter(static_cast<std::uint8_t>(key))) return true;
  }
}

bool AskSubmenu(MenuEntry& work, const MenuEntry& present) {
  WriteLn("Current submenu title:");
  ShowPresent(present.Description);
  Write("New submenu title (max. ");
  WriteNumber(dialog::TextFieldWidth);
  WriteLn(" characters):");
  return AskField(work.Description, present.Description);
}

bool AskCommand(MenuEntry& work, const MenuEntry& present) {
  WriteLn("Current menu entry description:");
  ShowPresent(present.Description);
  Write("New menu entry description (max. ");
  WriteNumber(dialog::TextFieldWidth);
  WriteLn(" characters):");
  if (!AskField(work.Description, present.Description)) return false;

  Write("Current drive: ");
  WriteChar(present.Drive);
  WriteLn(".");
  if (!AskDrive(work.Drive, present.Drive)) return false;

  WriteLn("Current command path:");
  ShowPresent(present.Path);
  WriteLn("New path? Warning: do not include the drive letter!");
  if (!AskField(work.Path, present.Path)) return false;
  NormalizePath(work.Path);  // a path put back is normalised as well

  WriteLn("Current command:");
  ShowPresent(present.Command);
  WriteLn("New command or program name:");
  if (!AskField(work.Command, present.Command)) return false;
  UpperCaseString(work.Command);

  Write(dialog::AskParamsQuestion);
  const char choice = ReadChoice(dialog::YesNoKeys);
  if (choice == chr::Esc) return false;
  work.AskParams = choice == 'Y';
  if (work.AskParams) {
    WriteLn("Yes.");
    WriteLn(dialog::ParamPromptQuestion);
    // No default text here: an empty prompt stays empty.
    return AskField(work.ParamPrompt, present.ParamPrompt);
  }
  WriteLn("No.");  // the old prompt stays stored for a later Y
  return true;
}

}  // namespace

void ModifyEntry(std::uint8_t n) {
  if (n < 1 || n > EntryCount) return;

  // Entry n stays as it was until the last answer; it holds the present values.
  const MenuEntry& present = EntryTable[n];
  MenuEntry work = present;
  StartScreen();
  Write("Modify the entry number ");
  WriteNumber(n);
  WriteLn(" of the current menu.");
  const bool answered = work.IsSubmenu ? AskSubmenu(work, present) : AskCommand(work, present);
  if (!answered) return;

  TheMenu.Replace(n, work);
}

}  // namespace tolvik
