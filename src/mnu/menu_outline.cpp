/*
 * Renders a walked MenuTree as indented text by recursing along the links that the walk recorded.
 * Only a First link is descended into, so a menu's entries are printed once and a cycle ends in a
 * note instead of endless recursion.
 */
#include "mnu/menu_outline.h"

#include "mnu/entry_bytes.h"

namespace tolvik::mnu {

namespace {

// The screen shows byte 0 as a blank.
std::string Shown(std::string_view cp437) {
  // The blanks go in after the conversion, which works because no multi-byte UTF-8 character
  // contains a zero byte.
  std::string text = Cp437GlyphsToUtf8(cp437);
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

class Outliner {
 public:
  explicit Outliner(const MenuTree& tree) : tree_(tree) {}

  std::string Run() {
    const TreeMenu& top = tree_.menus[0];
    out_ += Shown(top.name);
    if (!IsReadable(top.file)) out_ += "  (" + ProblemOf(top.file) + ")";
    out_ += '\n';
    Entries(0, 1);
    // out_ is a member, so a plain return would copy it; the move leaves this Outliner spent after
    // one run.
    return std::move(out_);
  }

 private:
  void Entries(std::size_t menu, std::size_t depth) {
    const TreeMenu& m = tree_.menus[menu];
    if (!IsReadable(m.file)) return;
    const std::string indent(depth * 2, ' ');
    for (std::size_t i = 0; i < m.file.entries.size(); ++i) {
      const MenuEntry& entry = m.file.entries[i];
      // The walk stores one link for each entry of a readable menu, command entries included, so
      // the same index fits both lists.
      const SubmenuLink& link = m.links[i];
      out_ += indent + std::to_string(i + 1) + ". " + Shown(entry.Description) + "  ";
      if (entry.IsSubmenu == 0) {
        out_ += Shown(std::string_view(&entry.Drive, 1)) + ":" + Shown(entry.Path) + ">" + Shown(entry.Command);
        if (entry.AskParams != 0) out_ += " ...";
        out_ += '\n';
        continue;
      }
      out_ += "-> " + Shown(entry.Path) + Note(link) + '\n';
      if (link.kind == SubmenuLink::Kind::First) Entries(link.menu, depth + 1);
    }
  }

  std::string Note(const SubmenuLink& link) const {
    switch (link.kind) {
      case SubmenuLink::Kind::Cycle:
        return "  (a cycle: a menu above)";
      case SubmenuLink::Kind::Again:
        return "  (shown above)";
      case SubmenuLink::Kind::Missing:
        return "  (missing)";
      case SubmenuLink::Kind::Refused:
        return "  (a name the shell refuses)";
      // A First link has its file in the tree, so the note tells of that file's state. A menu with
      // entries gets no note, as they follow on the next lines.
      case SubmenuLink::Kind::First: {
        const MenuFileRead& file = tree_.menus[link.menu].file;
        if (!IsReadable(file)) return "  (" + ProblemOf(file) + ")";
        if (file.entries.empty()) return "  (empty)";
        return {};
      }
      case SubmenuLink::Kind::None:
        break;
    }
    return {};
  }

  const MenuTree& tree_;
  std::string out_;
};

}  // namespace

std::string OutlineOf(const MenuTree& tree) { return Outliner(tree).Run(); }

}  // namespace tolvik::mnu
