#include "driver/dosbox_conf.h"

#include <algorithm>

#include "base/ascii.h"

namespace tolvik {

namespace {

constexpr std::size_t StemLength = 8;
constexpr std::size_t ExtensionLength = 3;

// A name cut to what DOSBox keeps of it, before any number is added.
struct NameParts {
  std::string stem;       // upper case, no blanks
  std::string extension;  // after the last dot, at most three letters; empty without
  std::string whole;      // the name in upper case, for a name that needs no number
  bool needsNumber = false;
};

NameParts PartsOf(std::string_view name) {
  NameParts parts;
  std::string upper;
  for (char c : name) {
    if (c == ' ')
      parts.needsNumber = true;
    else
      upper.push_back(UpperAscii(c));
  }
  const std::size_t firstDot = upper.find('.');
  if (firstDot != std::string::npos && upper.size() - firstDot > ExtensionLength + 1) {
    // Leading dots of a long-extension name go, as in ".profile".
    const std::size_t lead = upper.find_first_not_of('.');
    upper.erase(0, lead == std::string::npos ? upper.size() : lead);
    parts.needsNumber = true;
  }
  const std::size_t dot = upper.find('.');
  parts.stem = upper.substr(0, dot);
  if (dot != std::string::npos) {
    const std::size_t last = upper.rfind('.');
    parts.extension = upper.substr(last + 1, ExtensionLength);
  }
  if (parts.stem.size() > StemLength) parts.needsNumber = true;
  parts.whole = upper;
  return parts;
}

std::string Numbered(const NameParts& parts, int number) {
  const std::string digits = std::to_string(number);
  const std::size_t keep = std::min(parts.stem.size(), StemLength - digits.size() - 1);
  std::string name = parts.stem.substr(0, keep) + "~" + digits;
  if (!parts.extension.empty()) name += "." + parts.extension;
  return name;
}

// The letters that names with the same first letters share before their "~1".
std::string NumberedStem(const NameParts& parts) { return parts.stem.substr(0, StemLength - 2); }

std::string DosPathOfDir(const std::vector<std::string>& dir) {
  std::string path = "\\";
  for (std::size_t i = 0; i < dir.size(); ++i) {
    if (i > 0) path += "\\";
    path += dir[i];
  }
  return path;
}

}  // namespace

bool CanMountInDosBox(std::string_view folder) { return folder.find('"') == std::string_view::npos; }

std::string DosBoxShortName(std::string_view name, const std::vector<std::string>& before) {
  const NameParts parts = PartsOf(name);
  // A name with more dots, each part short, stays as it is ("A.B.C").
  if (!parts.needsNumber) return parts.whole;
  int number = 1;
  for (const std::string& other : before) {
    const NameParts otherParts = PartsOf(other);
    if (otherParts.needsNumber && NumberedStem(otherParts) == NumberedStem(parts)) ++number;
  }
  return Numbered(parts, number);
}

std::string DosBoxConfText(const DosBoxPlan& plan) {
  std::string text =
      "# Written by menu for one DOS program, and removed when DOSBox ends.\n"
      "[autoexec]\n"
      "@echo off\n";
  const std::string mark(1, plan.markDrive);
  text += "mount " + mark + " \"" + plan.markFolder + "\" >NUL\n";
  text += "echo started>" + mark + ":\\" + std::string(DosBoxStartMark) + "\n";
  for (const DosBoxPlan::Mount& mount : plan.mounts)
    text += "mount " + std::string(1, mount.letter) + " \"" + mount.folder + "\" >NUL\n";
  text += std::string(1, plan.drive) + ":\n";
  text += "cd " + DosPathOfDir(plan.dir) + "\n";
  text += "cls\n";
  // Without CALL, DOSBox would not come back from a batch file.
  text += "CALL " + plan.command + "\n";
  text += "exit\n";
  return text;
}

}  // namespace tolvik
