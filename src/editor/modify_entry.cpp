#include <optional>

#include "base/upper_case.h"
#include "editor/dialog_texts.h"
#include "editor/entry_dialogs.h"
#include "editor/prompt_text.h"
#include "menus/menu_entry.h"
#include "screen/console.h"
#include "screen/key_reads.h"
#include "screen/start_screen.h"

namespace tolvik {

namespace {

// A present value stands on its own line, closed by a full stop.
template <std::size_t N>
void ShowPresent(Console& con, const PString<N>& value) {
  con.Write(value.View());
  con.WriteLn(".");
}

// The answer starts from the working copy's field; an empty answer gives the
// present value back, so a field can never be made empty. False on ESC.
template <std::size_t N>
bool AskField(Console& con, PString<N>& field, const PString<N>& present) {
  const std::optional<PString<255>> answer = PromptText(con, PString<255>(field));
  if (!answer) return false;
  field = *answer;  // cut to the field's width
  if (field.Empty()) field = present;
  return true;
}

// The new drive letter; Enter keeps the present one. A key that is no
// letter is echoed and the question asked again, without a beep. Nothing on
// ESC.
std::optional<char> AskDrive(Console& con, char present) {
  for (;;) {
    con.Write("New drive? ");
    char key = UpperAscii(static_cast<char>(con.ReadKey()));
    if (key == chr::Esc) return std::nullopt;
    if (key == chr::Enter) key = present;
    con.WriteChar(key);
    con.WriteLn();
    if (dialog::IsDriveLetter(static_cast<std::uint8_t>(key))) return key;
  }
}

bool AskSubmenu(Console& con, MenuEntry& work, const MenuEntry& present) {
  con.WriteLn("Current submenu title:");
  ShowPresent(con, present.Description);
  con.Write("New submenu title (max. ");
  con.WriteNumber(dialog::TextFieldWidth);
  con.WriteLn(" characters):");
  return AskField(con, work.Description, present.Description);
}

bool AskCommand(Console& con, MenuEntry& work, const MenuEntry& present) {
  con.WriteLn("Current menu entry description:");
  ShowPresent(con, present.Description);
  con.Write("New menu entry description (max. ");
  con.WriteNumber(dialog::TextFieldWidth);
  con.WriteLn(" characters):");
  if (!AskField(con, work.Description, present.Description)) return false;

  con.Write("Current drive: ");
  con.WriteChar(present.Drive);
  con.WriteLn(".");
  const std::optional<char> drive = AskDrive(con, present.Drive);
  if (!drive) return false;
  work.Drive = *drive;

  con.WriteLn("Current command path:");
  ShowPresent(con, present.Path);
  con.WriteLn("New path? Warning: do not include the drive letter!");
  if (!AskField(con, work.Path, present.Path)) return false;
  NormalizePath(work.Path);  // a path put back is normalised as well

  con.WriteLn("Current command:");
  ShowPresent(con, present.Command);
  con.WriteLn("New command or program name:");
  if (!AskField(con, work.Command, present.Command)) return false;
  UpperCaseString(work.Command);

  con.Write(dialog::AskParamsQuestion);
  const char choice = ReadChoice(con, dialog::YesNoKeys);
  if (choice == chr::Esc) return false;
  work.AskParams = choice == 'Y';
  if (work.AskParams) {
    con.WriteLn("Yes.");
    con.WriteLn(dialog::ParamPromptQuestion);
    // No default text here: an empty prompt stays empty.
    return AskField(con, work.ParamPrompt, present.ParamPrompt);
  }
  con.WriteLn("No.");  // the old prompt stays stored for a later Y
  return true;
}

}  // namespace

void ModifyEntry(Console& con, MenuState& menus, std::uint8_t n) {
  CurrentMenu& menu = menus.Menu;
  if (n < 1 || n > menu.EntryCount) return;

  // Entry n stays as it was until the last answer; it holds the present values.
  const MenuEntry& present = menu.EntryTable[n];
  MenuEntry work = present;
  StartScreen(con);
  con.Write("Modify the entry number ");
  con.WriteNumber(n);
  con.WriteLn(" of the current menu.");
  const bool answered = work.IsSubmenu ? AskSubmenu(con, work, present) : AskCommand(con, work, present);
  if (!answered) return;

  menu.Replace(n, work);
}

}  // namespace tolvik
