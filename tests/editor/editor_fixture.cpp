/*
 * Turns short texts into key events and menus into comparable bytes for the dialog tests. SetUp
 * readies the console, the table and the list; SetMenu then fills table and list through the same
 * Insert call, and the read-back helpers report each side separately so that Letters can compare
 * them. Entries are numbered from 1 throughout.
 */
#include "editor_fixture.h"

#include <cstring>

#include "editor/prompt_text.h"
#include "menus/menu_state.h"
#include "screen/cursor_shapes.h"

namespace tolvik::testing {

void Play(HeadlessHost& host, std::string_view script) {
  for (char c : script) {
    switch (c) {
      case '\n':
        host.Push(EnterKey());
        break;
      case '\x1b':
        host.Push(EscKey());
        break;
      case '\b':
        host.Push(BackspaceKey());
        break;
      default:
        host.Push(CharKey(c));
        break;
    }
  }
}

// The explicit size keeps zero bytes in the string and takes in the whole record, not just the
// text in use.
std::string Bytes(const MenuEntry& entry) { return std::string(reinterpret_cast<const char*>(&entry), sizeof entry); }

MenuEntry ZeroEntry() {
  MenuEntry entry;
  // Clearing the raw storage also fixes the bytes behind each text's end, without which two
  // equal-looking entries could differ in Bytes. The cast tells the compiler that overwriting a
  // class object is intended.
  std::memset(static_cast<void*>(&entry), 0, sizeof entry);
  return entry;
}

namespace {
void MarkReserved(MenuEntry& entry, std::string_view description) {
  // front() is undefined on an empty view, so an empty description gets '#' as its mark.
  const char mark = description.empty() ? '#' : description.front();
  std::memset(entry.Reserved, mark, sizeof entry.Reserved);
}
}  // namespace

MenuEntry CommandEntry(std::string_view description, char drive, std::string_view path, std::string_view command,
                       bool askParams, std::string_view paramPrompt) {
  MenuEntry entry = ZeroEntry();
  entry.Description = description;
  entry.Drive = drive;
  entry.Path = path;
  entry.Command = command;
  entry.AskParams = askParams ? 1 : 0;
  entry.ParamPrompt = paramPrompt;
  MarkReserved(entry, description);
  return entry;
}

MenuEntry SubmenuEntry(std::string_view description, std::string_view fileName) {
  MenuEntry entry = ZeroEntry();
  entry.IsSubmenu = 1;
  entry.Description = description;
  // A submenu keeps its menu file's name in the field where a command entry keeps its directory.
  entry.Path = fileName;
  MarkReserved(entry, description);
  return entry;
}

void EditorTest::SetUp() {
  InitCursorShapes(con);
  // Slots beyond EntryCount are cleared too, so tests can compare a spare slot.
  for (MenuEntry& entry : menu.EntryTable) entry = ZeroEntry();
  // The list must be initialised before SetMenu uses it; TearDown makes the matching Done call.
  menu.List.Init(2);
}

void EditorTest::TearDown() { menu.List.Done(); }

void EditorTest::SetMenu(const std::vector<MenuEntry>& entries) {
  menu.Clear();
  // EntryCount + 1 is the append position and is read afresh for each entry, so the order of the
  // vector is kept.
  for (const MenuEntry& entry : entries) menu.Insert(static_cast<std::uint8_t>(menu.EntryCount + 1), entry);
}

void EditorTest::SetLetterMenu(std::string_view letters) {
  std::vector<MenuEntry> entries;
  for (char c : letters) entries.push_back(CommandEntry(std::string(1, c)));
  SetMenu(entries);
}

std::vector<std::string> EditorTest::TableDescriptions() const {
  std::vector<std::string> texts;
  for (int i = 1; i <= menu.EntryCount; ++i) texts.push_back(menu.EntryTable[i].Description.Str());
  return texts;
}

std::vector<std::string> EditorTest::ListTexts() const {
  std::vector<std::string> texts;
  for (int i = 1; i <= menu.List.Count; ++i) {
    texts.push_back(menu.List.GetAt(static_cast<std::uint8_t>(i)).Str());
  }
  return texts;
}

std::string EditorTest::Letters() const {
  // A mismatch marks the test as failed but does not stop it; the letters returned are the
  // table's.
  EXPECT_EQ(ListTexts(), TableDescriptions()) << "the list and the table are out of step";
  std::string letters;
  // An empty description still takes one place, so the string's length equals the number of
  // entries.
  for (const std::string& text : TableDescriptions()) letters += text.empty() ? '?' : text.front();
  return letters;
}

std::vector<std::string> EditorTest::TableBytes() const {
  std::vector<std::string> bytes;
  for (int i = 1; i <= menu.EntryCount; ++i) bytes.push_back(Bytes(menu.EntryTable[i]));
  return bytes;
}

}  // namespace tolvik::testing
