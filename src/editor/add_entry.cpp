#include <cstring>
#include <optional>
#include <string>

#include "base/upper_case.h"
#include "dos/dos_files.h"
#include "editor/dialog_texts.h"
#include "editor/entry_dialogs.h"
#include "editor/line_number.h"
#include "editor/prompt_text.h"
#include "menus/menu_entry.h"
#include "menus/menu_files.h"
#include "screen/console.h"
#include "screen/key_reads.h"
#include "screen/start_screen.h"

namespace tolvik {

namespace {

constexpr std::size_t SubmenuNameWidth = 8;  // a DOS base name

// Any file of that name is taken, a hidden one too: the host counts names
// that begin with "." as hidden, which FileExists does not see, and the empty
// answer's ".MNU" must not empty another submenu's file.
bool NameTaken(const PString<79>& fileName) {
  return FileExists(fileName.View()) || dos::FindFirst(fileName.View(), dos::ArchiveAttr | dos::HiddenAttr) == dos::Ok;
}

// Asks until a name comes whose menu file does not exist yet: that file's
// name, or nothing on ESC.
std::optional<PString<79>> AskSubmenuName(Console& con) {
  for (;;) {
    con.Write("New submenu name (max. 8 characters): ");
    const std::optional<PString<255>> answer = PromptText(con);
    if (!answer) return std::nullopt;
    PString<SubmenuNameWidth> name = *answer;
    UpperCaseString(name);
    const PString<79> fileName(std::string(name.View()) + ".MNU");
    // Only the kept characters count: a submenu's file lies in the start
    // directory under a bare name, with no wildcard that could match
    // someone else's file.
    if (IsBareFileName(fileName.View()) && !NameTaken(fileName)) return fileName;
    con.Beep();  // an existing menu file is never overwritten
  }
}

// Reads keys until a drive letter comes, and gives it; nothing on ESC.
// Other keys are echoed and the question is asked again, without a beep.
std::optional<char> AskDrive(Console& con) {
  for (;;) {
    con.Write("Which drive is the program located on? ");
    const char key = UpperAscii(static_cast<char>(con.ReadKey()));
    if (key == chr::Esc) return std::nullopt;
    con.WriteChar(key);
    con.WriteLn();
    if (dialog::IsDriveLetter(static_cast<std::uint8_t>(key))) return key;
  }
}

// The questions of a command entry; false on ESC.
bool AskCommand(Console& con, MenuEntry& entry) {
  const std::optional<char> drive = AskDrive(con);
  if (!drive) return false;
  entry.Drive = *drive;

  con.WriteLn("Path of the command to be executed:");
  con.WriteLn("Warning: do not include the drive letter!");
  std::optional<PString<255>> answer = PromptText(con);
  if (!answer) return false;
  entry.Path = *answer;
  NormalizePath(entry.Path);

  con.WriteLn("Command to be executed:");
  answer = PromptText(con);
  if (!answer) return false;
  entry.Command = *answer;
  UpperCaseString(entry.Command);

  con.Write(dialog::AskParamsQuestion);
  const char choice = ReadChoice(con, dialog::YesNoKeys);
  if (choice == chr::Esc) return false;
  entry.AskParams = choice == 'Y';
  if (entry.AskParams) {
    con.WriteLn("Yes.");
    con.WriteLn(dialog::ParamPromptQuestion);
    answer = PromptText(con);
    if (!answer) return false;
    entry.ParamPrompt = *answer;
    if (entry.ParamPrompt.Empty()) entry.ParamPrompt = "Parameters";
  } else {
    con.WriteLn("No.");
  }
  return true;
}

}  // namespace

void AddEntry(Console& con, MenuState& menus) {
  CurrentMenu& menu = menus.Menu;
  if (menu.EntryCount >= MaxEntries) return;  // no room: the table ends at entry 24

  // Every byte that no question sets stays zero.
  MenuEntry entry;
  std::memset(static_cast<void*>(&entry), 0, sizeof entry);
  StartScreen(con);
  con.WriteLn("New menu entry definition.");
  con.Write("Please enter the description of the new entry (max. ");
  con.WriteNumber(dialog::TextFieldWidth);
  con.WriteLn(" characters):");
  const std::optional<PString<255>> answer = PromptText(con);
  if (!answer) return;
  entry.Description = *answer;

  con.Write("Do you want to create a submenu? (Y/N): ");
  const char choice = ReadChoice(con, dialog::YesNoKeys);
  if (choice == chr::Esc) return;
  entry.IsSubmenu = choice == 'Y';
  con.WriteLn();

  if (entry.IsSubmenu) {
    const std::optional<PString<79>> fileName = AskSubmenuName(con);
    if (!fileName) return;
    entry.Path = *fileName;
    CreateMenuFile(menus, entry.Path.View());
  } else if (!AskCommand(con, entry)) {
    return;
  }

  // ESC here leaves the new submenu's empty file on the disk.
  const std::optional<std::uint8_t> line = AskLineNumber(con, "Which line of the menu should the new entry become?",
                                                         static_cast<std::uint8_t>(menu.EntryCount + 1));
  if (!line) return;
  menu.Insert(*line, entry);
}

}  // namespace tolvik
