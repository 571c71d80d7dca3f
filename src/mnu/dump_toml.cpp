/*
 * Turns a tree of menus into the TOML text of a dump. DumpMenus walks the menus in tree order and
 * hands each entry, with a remark on where its submenu link leads, to WriteEntry, while one Writer
 * gathers the lines. Bytes that the keys do not show go out as hex under a raw key. Problems are
 * collected beside the text instead of ending the walk.
 */
#include <sstream>

#include <toml++/toml.h>

#include "mnu/entry_bytes.h"
#include "mnu/menu_toml.h"

namespace tolvik::mnu {

namespace {

// A literal string wherever TOML allows one, so that "\DOS" needs no escape.
std::string Quoted(std::string_view utf8) {
  std::ostringstream out;
  out << toml::toml_formatter(toml::value<std::string>(std::string(utf8)),
                              toml::format_flags::allow_literal_strings | toml::format_flags::allow_unicode_strings);
  return out.str();
}

class Writer {
 public:
  void Line(std::string_view text = {}) {
    out_ += text;
    out_ += '\n';
  }
  void Text(std::string_view key, std::string_view cp437, std::string_view comment = {}) {
    std::string line = std::string(key) + " = " + Quoted(Cp437GlyphsToUtf8(cp437));
    if (!comment.empty()) line += "  # " + std::string(comment);
    Line(line);
  }
  // Any value above 0 reads as true, so 1 and 5 look alike here; HiddenRuns carries the 5 as a raw
  // byte.
  void Flag(std::string_view key, std::uint8_t value) {
    Line(std::string(key) + " = " + (value != 0 ? "true" : "false"));
  }
  // Moves the text out without a copy, so it has to be the last call on a writer.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

std::string LinkComment(const SubmenuLink& link, const MenuTree& tree) {
  switch (link.kind) {
    case SubmenuLink::Kind::Cycle:
      return "leads back up to " + tree.menus[link.menu].name + ": a cycle, written once above";
    case SubmenuLink::Kind::Again:
      return tree.menus[link.menu].name + " is written above";
    case SubmenuLink::Kind::Missing:
      return "no such file";
    case SubmenuLink::Kind::Refused:
      return "the shell refuses this name";
    case SubmenuLink::Kind::None:
    case SubmenuLink::Kind::First:
      break;
  }
  return {};
}

void WriteEntry(Writer& w, const MenuEntry& entry, const std::string& comment) {
  w.Line();
  w.Line("[[menu.entry]]");
  w.Text("description", entry.Description);
  if (entry.IsSubmenu != 0) {
    w.Text("submenu", entry.Path, comment);
    // The fields a submenu entry does not use appear only when they hold something.
    if (entry.Drive != 0) w.Text("drive", std::string_view(&entry.Drive, 1));
    if (!entry.Command.Empty()) w.Text("command", entry.Command);
    if (entry.AskParams != 0) w.Flag("ask_params", entry.AskParams);
    if (!entry.ParamPrompt.Empty()) w.Text("param_prompt", entry.ParamPrompt);
  } else {
    // The key stays even without a drive: byte 0 becomes an empty string here, not the U+0000 that
    // the conversion would give.
    w.Text("drive", entry.Drive == 0 ? std::string_view() : std::string_view(&entry.Drive, 1));
    w.Text("path", entry.Path);
    w.Text("command", entry.Command);
    w.Flag("ask_params", entry.AskParams);
    // With ask_params on, even an empty prompt is written; with it off, only a prompt that holds
    // text.
    if (entry.AskParams != 0 || !entry.ParamPrompt.Empty()) w.Text("param_prompt", entry.ParamPrompt);
  }
  const std::vector<RawRun> runs = HiddenRuns(entry);
  if (runs.empty()) return;
  std::string raw = "raw = { ";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) raw += ", ";
    // The record offset is the key and the bytes are its value: a run of 1F 00 02 at offset 300
    // becomes key 300 with the text 1f0002.
    raw += std::to_string(runs[i].offset) + " = " + Quoted(HexOf(runs[i].bytes));
  }
  w.Line(raw + " }");
}

}  // namespace

DumpText DumpMenus(const MenuTree& tree, const std::vector<std::string>& unreached) {
  DumpText dump;
  Writer w;
  w.Line("# Tolvik menus: MAIN.MNU and every submenu that it reaches, each file once.");
  w.Line("# `mnu load` writes these files back, byte for byte.");
  for (const TreeMenu& menu : tree.menus) {
    if (!IsReadable(menu.file)) {
      dump.errors.push_back(menu.name + ": " + ProblemOf(menu.file));
      continue;
    }
    // Entries are counted from 1 in the message, so a bad length in the third entry of MAIN.MNU is
    // reported as MAIN.MNU:3.
    for (std::size_t i = 0; i < menu.file.entries.size(); ++i) {
      if (std::optional<std::string> overlong = OverlongField(menu.file.entries[i]))
        dump.errors.push_back(menu.name + ":" + std::to_string(i + 1) + ": " + *overlong);
    }
    w.Line();
    w.Line("[[menu]]");
    w.Line("file = " + Quoted(Cp437GlyphsToUtf8(menu.name)));
    // Links are matched to entries by position, so links must hold at least as many items as
    // entries.
    for (std::size_t i = 0; i < menu.file.entries.size(); ++i)
      WriteEntry(w, menu.file.entries[i], LinkComment(menu.links[i], tree));
  }
  if (!unreached.empty()) {
    std::string names;
    for (const std::string& name : unreached) names += (names.empty() ? "" : ", ") + name;
    w.Line();
    w.Line("# Not reached from MAIN.MNU, so not written here: " + names);
  }
  dump.text = w.Take();
  return dump;
}

}  // namespace tolvik::mnu
