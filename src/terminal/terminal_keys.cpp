#include "terminal/terminal_keys.h"

#include <array>
#include <optional>

#include "terminal/capability_check.h"

namespace tolvik {

namespace {

struct NamedCapability {
  const char* Name;
  PcKey Key;
};

// Standard terminfo names of the cursor and editing keys, unmodified.
constexpr std::array<NamedCapability, 11> PlainKeys = {{
    {"kcuu1", PcKey::Up},
    {"kcud1", PcKey::Down},
    {"kcub1", PcKey::Left},
    {"kcuf1", PcKey::Right},
    {"khome", PcKey::Home},
    {"kend", PcKey::End},
    {"kpp", PcKey::PgUp},
    {"knp", PcKey::PgDn},
    {"kich1", PcKey::Ins},
    {"kdch1", PcKey::Del},
    {"kcbt", PcKey::BackTab},
}};

// Extended names of the modified forms: the stem, then the xterm modifier
// parameter (none is 2, Shift): kUP5 is Ctrl+Up.
constexpr std::array<NamedCapability, 10> ModifiedStems = {{
    {"kUP", PcKey::Up},
    {"kDN", PcKey::Down},
    {"kLFT", PcKey::Left},
    {"kRIT", PcKey::Right},
    {"kHOM", PcKey::Home},
    {"kEND", PcKey::End},
    {"kPRV", PcKey::PgUp},
    {"kNXT", PcKey::PgDn},
    {"kIC", PcKey::Ins},
    {"kDC", PcKey::Del},
}};

// The key and modifiers that terminfo's function key n stands for.
std::optional<NamedPress> FunctionCapability(int n, FunctionKeyLayout layout) {
  if (n <= 10) return NamedPress{FunctionKey(n), {}};
  if (layout == FunctionKeyLayout::Vt220) {
    if (n <= 20) return NamedPress{FunctionKey(n - 10), Modifiers{true, false, false}};
    return std::nullopt;
  }
  if (n <= 12) return NamedPress{FunctionKey(n), {}};
  // Groups of twelve: Shift, Ctrl, Ctrl+Shift, Alt, Alt+Shift.
  constexpr std::array<Modifiers, 5> Groups = {{
      {true, false, false},
      {false, true, false},
      {true, true, false},
      {false, false, true},
      {true, false, true},
  }};
  const int group = (n - 13) / 12;
  if (group >= static_cast<int>(Groups.size())) return std::nullopt;
  return NamedPress{FunctionKey((n - 13) % 12 + 1), Groups[group]};
}

bool Usable(const char* value) {
  return value != nullptr && value != reinterpret_cast<const char*>(-1) && value[0] == '\x1b' && value[1] != '\0';
}

}  // namespace

FunctionKeyLayout LayoutOfTerminal(std::string_view termName) {
  if (termName.starts_with("linux") || termName.starts_with("rxvt")) return FunctionKeyLayout::Vt220;
  return FunctionKeyLayout::Xterm;
}

std::vector<DeclaredKey> DeclaredKeys(const std::function<const char*(const char*)>& capability,
                                      FunctionKeyLayout layout) {
  std::vector<DeclaredKey> keys;
  // Room for every name asked, at once: the table is not grown (and copied) step by step.
  keys.reserve(63 + PlainKeys.size() + ModifiedStems.size() * 7);
  auto add = [&](const std::string& name, NamedPress press) {
    const char* value = capability(name.c_str());
    if (Usable(value)) keys.push_back(DeclaredKey{StripPadding(value), press});
  };
  for (int n = 1; n <= 63; ++n)
    if (auto press = FunctionCapability(n, layout)) add("kf" + std::to_string(n), *press);
  for (const NamedCapability& plain : PlainKeys) add(plain.Name, NamedPress{plain.Key, {}});
  for (const NamedCapability& stem : ModifiedStems) {
    add(stem.Name, NamedPress{stem.Key, ModifiersOfParameter(2)});
    for (int parameter = 3; parameter <= 8; ++parameter)
      add(stem.Name + std::to_string(parameter), NamedPress{stem.Key, ModifiersOfParameter(parameter)});
  }
  return keys;
}

}  // namespace tolvik
