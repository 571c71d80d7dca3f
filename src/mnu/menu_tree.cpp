/*
 * Builds the menu tree by a depth-first walk from the top menu, reading a file when an entry first
 * names it. A map from upper-case name to position keeps a file from being listed twice, and the
 * stack of open menus tells a cycle from a plain repeat.
 */
#include "mnu/menu_tree.h"

#include <map>

#include "menus/menu_files.h"

namespace tolvik::mnu {

namespace {

class Walker {
 public:
  explicit Walker(MenuTree& tree) : tree_(tree) {}

  void Start() {
    tree_.menus.push_back({std::string(TopMenuFile), ReadMenuFile(TopMenuFile), {}});
    index_[MenuKey(TopMenuFile)] = 0;
    Visit(0);
  }

 private:
  void Visit(std::size_t menu) {
    if (!IsReadable(tree_.menus[menu].file)) return;
    open_.push_back(menu);
    // Visiting a submenu can grow tree_.menus and move its elements, so the menu is indexed afresh
    // in each round and no reference to it is kept across the recursion.
    const std::size_t count = tree_.menus[menu].file.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      const MenuEntry& entry = tree_.menus[menu].file.entries[i];
      SubmenuLink link;
      if (entry.IsSubmenu != 0) link = Follow(entry.Path.Str());
      tree_.menus[menu].links.push_back(link);
      if (link.kind == SubmenuLink::Kind::First) Visit(link.menu);
    }
    open_.pop_back();
  }

  SubmenuLink Follow(const std::string& name) {
    using Kind = SubmenuLink::Kind;
    if (!IsBareFileName(name)) return {Kind::Refused, 0};
    const std::string key = MenuKey(name);
    // If MAIN.MNU leads to A.MNU, an entry in A.MNU naming "a.mnu" finds it still open and is a
    // Cycle. A later entry of MAIN.MNU naming it finds it closed, and is Again.
    if (auto known = index_.find(key); known != index_.end()) {
      for (std::size_t above : open_)
        if (above == known->second) return {Kind::Cycle, known->second};
      return {Kind::Again, known->second};
    }
    MenuFileRead file = ReadMenuFile(name);
    // A missing file gets no place in the tree or the index, so a later entry with the same name
    // is looked up anew.
    if (file.state == MenuFileRead::State::Missing) return {Kind::Missing, 0};
    const std::size_t menu = tree_.menus.size();
    tree_.menus.push_back({name, std::move(file), {}});
    index_[key] = menu;
    return {Kind::First, menu};
  }

  MenuTree& tree_;
  std::map<std::string, std::size_t> index_;
  std::vector<std::size_t> open_;  // the menus above the one being walked
};

}  // namespace

bool IsReadable(const MenuFileRead& file) {
  return file.state == MenuFileRead::State::Loaded || file.state == MenuFileRead::State::Empty;
}

std::vector<std::string> UnreachedFiles(const MenuTree& tree) {
  std::vector<std::string> unreached;
  for (const std::string& name : MenuFileNames()) {
    bool reached = false;
    // menus[0] stands in the tree even when its file is missing, so the name alone does not prove
    // that a file was reached.
    for (const TreeMenu& menu : tree.menus)
      reached = reached || (menu.file.state != MenuFileRead::State::Missing && MenuKey(menu.name) == MenuKey(name));
    if (!reached) unreached.push_back(name);
  }
  return unreached;
}

MenuTree WalkMenus() {
  MenuTree tree;
  Walker(tree).Start();
  return tree;
}

}  // namespace tolvik::mnu
