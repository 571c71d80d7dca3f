#pragma once
// Test support for the editor dialogs: a headless PC over a scratch start
// directory, a menu set up in both the EntryTable and the MenuList, and key
// scripts written as text.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "menus/menu_state.h"
#include "support/headless_pc.h"
#include "support/scratch_dir.h"

namespace tolvik::testing {

// A key script as text: "\n" is Enter, "\x1b" ESC, "\b" Backspace, every
// other byte the key of that character.
void Play(HeadlessHost& host, std::string_view script);

// The 512 bytes of a record, for comparisons that show where they differ.
std::string Bytes(const MenuEntry& entry);

// A record that starts from zero, as a new entry does.
MenuEntry ZeroEntry();

// Entries as a loaded menu file could hold them; the reserved bytes carry a
// pattern taken from the description, so that whole records can be traced.
MenuEntry CommandEntry(std::string_view description, char drive = 'C', std::string_view path = "\\DOS",
                       std::string_view command = "EDIT", bool askParams = false, std::string_view paramPrompt = "");
MenuEntry SubmenuEntry(std::string_view description, std::string_view fileName);

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the entries the current menu, in the table and in the list.
  void SetMenu(const std::vector<MenuEntry>& entries);
  // "ABC" for the menu of entries A, B and C.
  void SetLetterMenu(std::string_view letters);

  std::vector<std::string> TableDescriptions() const;
  std::vector<std::string> ListTexts() const;
  // The descriptions as one string of first letters, checking on the way
  // that the list and the table agree.
  std::string Letters() const;
  // Entries 1 to EntryCount, byte for byte.
  std::vector<std::string> TableBytes() const;

  ScratchDir dir;
  HeadlessPc machine;
  Console& con = machine.con;
  MenuState menus;  // a fresh start's
  CurrentMenu& menu = menus.Menu;
};

}  // namespace tolvik::testing
