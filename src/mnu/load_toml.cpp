/*
 * Turns the text of a dump into menu records, gathering mistakes as LABEL:LINE: message lines
 * instead of stopping at the first one. The text passes a limit check, then the TOML parser, and a
 * failure in either ends the work. The reader then goes down from the root through menus and
 * entries to raw bytes, with text fields converted and measured by one shared helper. Menus may be
 * present beside errors, so a caller has to look at the errors before it uses the menus.
 */
#include <map>
#include <set>

#include <toml++/toml.h>

#include "driver/toml_text.h"
#include "menus/menu_files.h"
#include "mnu/dump_limits.h"
#include "mnu/entry_bytes.h"
#include "mnu/menu_folder.h"
#include "mnu/menu_toml.h"

namespace tolvik::mnu {

namespace {

// Pads to at least four hex digits, so é shows as U+00E9. Sixteen bytes hold even the longest
// result: two characters, eight digits and the closing zero.
std::string Printable(char32_t ch) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
  return code;
}

class DumpReader {
 public:
  DumpReader(const std::string& label, LoadedDump& result) : label_(label), result_(result) {}

  void Read(const toml::table& root) {
    // Unknown keys are reported without stopping, so one pass shows the other mistakes too.
    for (auto&& [key, node] : root)
      if (key.str() != "menu")
        Error(node, "unknown key '" + std::string(key.str()) + "'; a dump holds [[menu]] tables");
    const toml::array* menus = root["menu"].as_array();
    if (root.contains("menu") && (menus == nullptr || !menus->is_array_of_tables())) {
      Error(*root.get("menu"), "menu must be [[menu]] tables");
      return;
    }
    if (menus == nullptr || menus->empty()) {
      ErrorAt(1, "no [[menu]] table: nothing to write");
      return;
    }
    // The dereference relies on the is_array_of_tables test above.
    for (const toml::node& menu : *menus) ReadMenu(*menu.as_table());
  }

 private:
  void ErrorAt(unsigned line, const std::string& message) {
    result_.errors.push_back(label_ + ":" + std::to_string(line) + ": " + message);
  }
  void Error(const toml::node& node, const std::string& message) { ErrorAt(node.source().begin.line, message); }

  void ReadMenu(const toml::table& table) {
    LoadedMenu menu;
    menu.line = table.source().begin.line;
    for (auto&& [key, node] : table)
      if (key.str() != "file" && key.str() != "entry")
        Error(node, "unknown key '" + std::string(key.str()) + "' in [[menu]]; it holds file and [[menu.entry]]");
    const toml::node* file = table.get("file");
    if (file == nullptr) {
      // A missing key has no position of its own, so the line of its [[menu]] is given.
      ErrorAt(menu.line, "[[menu]] without file = 'NAME.MNU'");
      return;
    }
    std::string name;
    // Without a usable name the whole menu is dropped and its entries stay unread. The name
    // mistakes found below are milder: they are reported and the entries are still read.
    if (!Text(*file, "file", dos::MaxNameLength, name)) return;
    if (!IsBareFileName(name) || name.empty()) {
      Error(*file, "file '" + Cp437GlyphsToUtf8(name) + "' is not a plain file name in the menu folder");
    } else if (MenuKey(name).size() <= 4 || MenuKey(name).substr(MenuKey(name).size() - 4) != ".MNU") {
      // The length test comes first so that the substr start cannot wrap below zero, and it also
      // refuses a bare ".MNU". For "AB.MNU" the key has 6 characters and the last 4 are compared.
      Error(*file, "file '" + Cp437GlyphsToUtf8(name) + "' does not end in .MNU, as every menu file does");
    } else if (auto [earlier, added] = lines_.emplace(MenuKey(name), file->source().begin.line); !added) {
      // A failed emplace leaves the first line in the map, so a third description also points back
      // to the first. Keys come from MenuKey, so names that differ only in case count as one file.
      Error(*file, Cp437GlyphsToUtf8(name) + " is described twice; first at line " + std::to_string(earlier->second));
    }
    menu.name = name;

    if (const toml::node* entries = table.get("entry")) {
      const toml::array* list = entries->as_array();
      if (list == nullptr || !list->is_array_of_tables()) {
        Error(*entries, "entry must be [[menu.entry]] tables");
      } else {
        for (std::size_t i = 0; i < list->size(); ++i) {
          const toml::table& entryTable = *list->get(i)->as_table();
          // The index counts from 0, so 24 is the 25th entry. Testing for equality reports the
          // excess once, while later entries are still read for their own mistakes.
          if (i == MaxEntries) Error(entryTable, "a 25th entry: a menu holds at most 24");
          menu.entries.push_back(ReadEntry(entryTable));
        }
      }
    }
    result_.menus.push_back(std::move(menu));
  }

  // A key that is absent or refused leaves its field as MenuEntry starts out. Mistakes do not cut
  // the entry short, so several can be reported for it.
  MenuEntry ReadEntry(const toml::table& table) {
    static const std::set<std::string_view> Keys = {"description", "drive",        "path",    "command",
                                                    "ask_params",  "param_prompt", "submenu", "raw"};
    for (auto&& [key, node] : table)
      if (!Keys.contains(key.str())) Error(node, "unknown key '" + std::string(key.str()) + "' in [[menu.entry]]");
    MenuEntry entry;
    std::string text;
    if (const toml::node* node = table.get("description"); node && Text(*node, "description", 80, text))
      entry.Description = text;
    const toml::node* submenu = table.get("submenu");
    const toml::node* path = table.get("path");
    // When both are given the mistake is noted and submenu wins; path is not read.
    if (submenu != nullptr && path != nullptr) Error(*path, "an entry has submenu or path, not both");
    if (submenu != nullptr) {
      // Set before the name is read, so the entry stays a submenu even when its name is refused.
      entry.IsSubmenu = 1;
      if (Text(*submenu, "submenu", 79, text)) entry.Path = text;
    } else if (path != nullptr && Text(*path, "path", 79, text)) {
      entry.Path = text;
    }
    if (const toml::node* node = table.get("drive"); node && Text(*node, "drive", 1, text))
      entry.Drive = text.empty() ? '\0' : text[0];
    if (const toml::node* node = table.get("command"); node && Text(*node, "command", 80, text)) entry.Command = text;
    if (const toml::node* node = table.get("ask_params")) {
      // value_exact does no conversion, so a number such as 1 is refused rather than taken for
      // true.
      if (std::optional<bool> ask = node->value_exact<bool>())
        entry.AskParams = *ask ? 1 : 0;
      else
        Error(*node, "ask_params must be true or false");
    }
    if (const toml::node* node = table.get("param_prompt"); node && Text(*node, "param_prompt", 80, text))
      entry.ParamPrompt = text;
    // Raw bytes go in last, on top of a record whose named fields are already set; earlier, those
    // fields could overwrite them.
    if (const toml::node* raw = table.get("raw")) ReadRaw(*raw, entry);
    return entry;
  }

  void ReadRaw(const toml::node& node, MenuEntry& entry) {
    const toml::table* raw = node.as_table();
    if (raw == nullptr) {
      Error(node, "raw must be a table of OFFSET = 'HEX' pairs");
      return;
    }
    for (auto&& [key, value] : *raw) {
      const std::string_view offsetText = key.str();
      std::size_t offset = 0;
      // The flag, not the number, decides whether a key counts: a letter or a fourth character
      // spoils it, whatever the loop adds up. "510" grows as 5, 51, 510.
      bool digits = !offsetText.empty() && offsetText.size() <= 3;
      for (char c : offsetText) {
        digits = digits && c >= '0' && c <= '9';
        offset = offset * 10 + static_cast<std::size_t>(c - '0');
      }
      const std::optional<std::string_view> hex = value.value_exact<std::string_view>();
      const std::optional<std::vector<std::uint8_t>> bytes = hex ? BytesOfHex(*hex) : std::nullopt;
      if (!digits || offset >= RecordSize) {
        Error(value, "raw key '" + std::string(offsetText) + "' is no offset in the record (0 to 511)");
      } else if (!bytes) {
        Error(value, "raw bytes must be a string of hex digits, two a byte");
      } else {
        // Bytes go in one after another from the offset: key 10 with '4142' offers 0x41 for offset
        // 10 and 0x42 for 11. The first refusal ends this key, so one bad run gives one message,
        // and the other keys are still read.
        for (std::size_t i = 0; i < bytes->size(); ++i) {
          if (std::string problem = PutRawByte(entry, offset + i, (*bytes)[i]); !problem.empty()) {
            Error(value, problem);
            break;
          }
        }
      }
    }
  }

  // A text field in code page 437, at most `room` characters.
  bool Text(const toml::node& node, std::string_view key, std::size_t room, std::string& out) {
    const std::optional<std::string_view> utf8 = node.value_exact<std::string_view>();
    if (!utf8) {
      Error(node, std::string(key) + " must be a string");
      return false;
    }
    char32_t bad = 0;
    std::optional<std::string> bytes = Utf8GlyphsToCp437(*utf8, bad);
    if (!bytes) {
      Error(node, std::string(key) + " holds " + Printable(bad) + ", which code page 437 does not have");
      return false;
    }
    // Measured after conversion, when a character is one byte: é counts as 1 here although it
    // takes 2 in UTF-8.
    if (bytes->size() > room) {
      Error(node, std::string(key) + " is " + std::to_string(bytes->size()) + " characters long; " +
                      std::to_string(room) + (room == 1 ? " fits" : " fit"));
      return false;
    }
    // The output is written on success alone, so a caller that gets false still holds its old
    // text.
    out = std::move(*bytes);
    return true;
  }

  const std::string& label_;
  LoadedDump& result_;
  std::map<std::string, unsigned> lines_;  // of each file's name, by key
};

}  // namespace

LoadedDump ParseDump(std::string_view text, const std::string& label) {
  LoadedDump result;
  // Before the library: a text it could not get through without crashing.
  if (std::string problem = DumpLimitProblem(text, label); !problem.empty()) {
    result.errors.push_back(std::move(problem));
    return result;
  }
  const std::optional<toml::table> root = ParseTomlText(text, label, result.errors);
  // The parser was handed the error list, so its messages travel back in the result.
  if (!root) return result;
  DumpReader(label, result).Read(*root);
  return result;
}

}  // namespace tolvik::mnu
