/*
 * Parses a compiled terminfo entry from a private copy of its bytes and answers lookups by
 * capability name. Parse walks the sections in file order, keeps views of the standard ones, and
 * returns nothing when a section is cut short. Standard values are decoded at lookup from their
 * fixed places, while extended ones are gathered during Parse into lists sorted by name. Strings
 * are held as offsets from the start of the copy, and the pointers that String returns lead into
 * it, so they must not outlive it.
 */
#include "terminal/terminfo_entry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tolvik {

namespace {

constexpr int LegacyMagic = 0432;  // 16-bit numbers
constexpr int WideMagic = 01036;   // 32-bit numbers
constexpr int Absent = -1;         // a number the entry does not have (or has cancelled)

struct Indexed {
  std::string_view Name;
  int Index;
};

// The places of the standard capabilities the program uses, in the order
// every compiled entry keeps them.
constexpr std::array<Indexed, 3> FlagIndex = {{{"am", 1}, {"xenl", 4}, {"bce", 28}}};
constexpr std::array<Indexed, 3> NumberIndex = {{{"cols", 0}, {"lines", 2}, {"colors", 13}}};
constexpr std::array<Indexed, 36> StringIndex = {{
    {"bel", 1},    {"clear", 5},  {"el", 6},     {"hpa", 8},    {"cup", 10},    {"cnorm", 16},
    {"cvvis", 20}, {"bold", 27},  {"rev", 34},   {"ech", 37},   {"sgr0", 39},   {"kdch1", 59},
    {"kcud1", 61}, {"khome", 76}, {"kich1", 77}, {"kcub1", 79}, {"knp", 81},    {"kpp", 82},
    {"kcuf1", 83}, {"kcuu1", 87}, {"rmkx", 88},  {"smkx", 89},  {"rep", 121},   {"vpa", 127},
    {"kcbt", 148}, {"kend", 164}, {"kDC", 191},  {"kEND", 194}, {"kHOM", 199},  {"kIC", 200},
    {"kLFT", 201}, {"kNXT", 204}, {"kPRV", 206}, {"kRIT", 210}, {"setaf", 359}, {"setab", 360},
}};

template <std::size_t N>
int Find(const std::array<Indexed, N>& table, std::string_view name) {
  for (const Indexed& entry : table)  // the first letter before the whole name: most differ there
    if (!name.empty() && entry.Name[0] == name[0] && entry.Name == name) return entry.Index;
  return -1;
}

// kf1 to kf63: kf1, then kf10, then kf2 to kf9 follow one another, and kf11
// on lie in a later block.
int FunctionKeyIndex(std::string_view name) {
  // One or two digits without a leading zero: kf0 and kf05 are no function keys.
  if (!name.starts_with("kf") || name.size() < 3 || name.size() > 4 || name[2] == '0') return -1;
  int n = 0;
  for (const char c : name.substr(2)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  if (n == 1) return 66;
  if (n == 10) return 67;
  // Place 67 belongs to kf10, so kf2 gives 68 and kf9 gives 75.
  if (n <= 9) return 66 + n;
  // kf11 gives 216 and kf63 gives 268; from kf64 on the name is unknown here.
  return n <= 63 ? 216 + (n - 11) : -1;
}

int StringPlace(std::string_view name) {
  const int index = Find(StringIndex, name);
  return index >= 0 ? index : FunctionKeyIndex(name);
}

// Little-endian fields, read with their bounds checked.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Short(int& value) {
    if (at_ + 2 > bytes_.size()) return false;
    const auto lo = static_cast<std::uint8_t>(bytes_[at_]);
    const auto hi = static_cast<std::uint8_t>(bytes_[at_ + 1]);
    // The cast to int16_t brings the sign back: bytes FF FF give -1, an absent value, while 1A 01
    // give 282, which is LegacyMagic.
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
    at_ += 2;
    return true;
  }
  bool Number(bool wide, int& value) {
    if (!wide) return Short(value);
    if (at_ + 4 > bytes_.size()) return false;
    std::uint32_t raw = 0;
    // Built from the highest byte down, so the result does not depend on the byte order of the
    // machine.
    for (int i = 3; i >= 0; --i) raw = raw << 8 | static_cast<std::uint8_t>(bytes_[at_ + static_cast<std::size_t>(i)]);
    value = static_cast<std::int32_t>(raw);
    at_ += 4;
    return true;
  }
  bool Take(std::size_t n, std::string_view& part) {
    // No method moves at_ past the end, so this subtraction cannot wrap, whereas at_ + n could for
    // a huge n.
    if (n > bytes_.size() - at_) return false;
    part = bytes_.substr(at_, n);
    at_ += n;
    return true;
  }
  void AlignEven() {
    // After an odd number of name and flag bytes one byte of padding follows. At the very end
    // there is none to skip, and AtEnd still holds.
    if (at_ % 2 != 0 && at_ < bytes_.size()) ++at_;
  }
  bool AtEnd() const { return at_ >= bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// A negative count fails as well, so Parse can cast the counts to size_t without getting huge
// sizes.
bool Counts(Reader& in, std::array<int, 5>& counts) {
  for (int& count : counts)
    if (!in.Short(count) || count < 0) return false;
  return true;
}

// Where the NUL-terminated string at `offset` of `table` starts in `file`;
// -1 for an absent, cancelled or unterminated one.
int StringAt(std::string_view file, std::string_view table, int offset) {
  if (offset < 0 || static_cast<std::size_t>(offset) >= table.size()) return -1;
  // The NUL must lie within the table, because Parse measures the strings with strlen and String
  // hands them out as C strings.
  if (table.find('\0', static_cast<std::size_t>(offset)) == std::string_view::npos) return -1;
  // Relative to the file, not the table; `table` must therefore be a view into `file`.
  return static_cast<int>(table.data() - file.data()) + offset;
}

// Negative offsets are let through: they mark absent strings, which StringAt turns into -1.
bool Offsets(Reader& in, int count, std::vector<int>& offsets) {
  offsets.resize(static_cast<std::size_t>(count));
  for (int& offset : offsets)
    if (!in.Short(offset)) return false;
  return true;
}

}  // namespace

std::optional<TerminfoEntry> TerminfoEntry::Parse(std::string_view bytes) {
  TerminfoEntry entry;
  entry.file_.assign(bytes.begin(), bytes.end());
  // The views are cut from the entry's own copy, so they do not depend on the caller's buffer.
  const std::string_view file(entry.file_.data(), entry.file_.size());
  Reader in(file);
  int magic = 0;
  std::array<int, 5> header{};
  if (!in.Short(magic) || (magic != LegacyMagic && magic != WideMagic) || !Counts(in, header)) return std::nullopt;
  const bool wide = magic == WideMagic;
  const auto [namesSize, flagCount, numberCount, stringCount, tableSize] = header;
  std::string_view part;
  // The terminal's names are taken only to step over them.
  if (!in.Take(static_cast<std::size_t>(namesSize), part) ||
      !in.Take(static_cast<std::size_t>(flagCount), entry.flags_))
    return std::nullopt;
  in.AlignEven();
  // The numbers and the strings' offsets stay in the file, read when asked.
  entry.wide_ = wide;
  std::string_view table;
  // Numbers take 4 bytes each in a wide entry, but string offsets take 2 in both formats.
  if (!in.Take(static_cast<std::size_t>(numberCount) * (wide ? 4 : 2), entry.numbers_) ||
      !in.Take(static_cast<std::size_t>(stringCount) * 2, entry.strings_) ||
      !in.Take(static_cast<std::size_t>(tableSize), table))
    return std::nullopt;
  // Kept now, since `table` is reused for the extended strings below.
  entry.table_ = table;

  // The extended capabilities, where the entry has any: their values, then
  // their names in one table, the names after the last value.
  in.AlignEven();
  if (in.AtEnd()) return entry;
  std::array<int, 5> extended{};
  if (!Counts(in, extended)) return std::nullopt;
  const auto [extFlags, extNumbers, extStrings, extItems, extSize] = extended;
  std::string_view extFlagBytes;
  if (!in.Take(static_cast<std::size_t>(extFlags), extFlagBytes)) return std::nullopt;
  in.AlignEven();
  std::vector<int> extNumberValues;
  for (int i = 0; i < extNumbers; ++i) {
    int value = 0;
    if (!in.Number(wide, value)) return std::nullopt;
    extNumberValues.push_back(value);
  }
  std::vector<int> valueOffsets;
  std::vector<int> nameOffsets;
  // Flags, numbers and strings share one list of names in that order. With 1, 2 and 3 of them, 3
  // value offsets are followed by 6 name offsets.
  const int names = extFlags + extNumbers + extStrings;
  if (extItems < extStrings || !Offsets(in, extStrings, valueOffsets) || !Offsets(in, names, nameOffsets) ||
      !in.Take(static_cast<std::size_t>(extSize), table))
    return std::nullopt;
  std::vector<int> values;
  std::size_t namesStart = 0;
  for (const int offset : valueOffsets) {
    // An absent string keeps its -1 here, so that values and names still match by index.
    values.push_back(StringAt(file, table, offset));
    // Name offsets count from the end of the values: two values of 3 and 6 characters put the
    // names at 4 + 7 = 11.
    if (values.back() >= 0) namesStart += std::strlen(file.data() + values.back()) + 1;
  }
  // Past the end, substr would throw instead of letting Parse report a bad entry.
  if (namesStart > table.size()) return std::nullopt;
  const std::string_view nameTable = table.substr(namesStart);
  entry.extendedFlags_.reserve(static_cast<std::size_t>(extFlags));
  entry.extendedNumbers_.reserve(static_cast<std::size_t>(extNumbers));
  entry.extendedStrings_.reserve(static_cast<std::size_t>(extStrings));
  for (int i = 0; i < names; ++i) {
    const int at = StringAt(file, nameTable, nameOffsets[static_cast<std::size_t>(i)]);
    // A capability whose name cannot be read is dropped alone; the rest of the entry stays usable.
    if (at < 0) continue;
    const std::string_view name(file.data() + at);
    if (i < extFlags) {
      entry.extendedFlags_.push_back({name, extFlagBytes[static_cast<std::size_t>(i)] == 1 ? 1 : 0});
    } else if (i < extFlags + extNumbers) {
      const int value = extNumberValues[static_cast<std::size_t>(i - extFlags)];
      entry.extendedNumbers_.push_back({name, value < 0 ? Absent : value});
    } else if (const int value = values[static_cast<std::size_t>(i - extFlags - extNumbers)]; value >= 0) {
      // Absent strings are not listed, unlike absent numbers, so IsStringName does not know them.
      entry.extendedStrings_.push_back({name, value});
    }
  }
  // Last needs the lists sorted, and the stable sort keeps equal names in file order, so the later
  // of two duplicates wins.
  for (std::vector<Extended>* list : {&entry.extendedFlags_, &entry.extendedNumbers_, &entry.extendedStrings_})
    std::stable_sort(list->begin(), list->end(), [](const Extended& a, const Extended& b) { return a.Name < b.Name; });
  return entry;
}

const TerminfoEntry::Extended* TerminfoEntry::Last(const std::vector<Extended>& list, std::string_view name) {
  const auto after = std::upper_bound(list.begin(), list.end(), name,
                                      [](std::string_view n, const Extended& e) { return n < e.Name; });
  // upper_bound gives the place after the last equal name; at begin() there is nothing before it
  // to look at.
  return after != list.begin() && std::prev(after)->Name == name ? &*std::prev(after) : nullptr;
}

bool TerminfoEntry::Flag(std::string_view name) const {
  // A standard name is settled here even when the entry has too few flags: the extended list is
  // not asked.
  if (const int index = Find(FlagIndex, name); index >= 0)
    return static_cast<std::size_t>(index) < flags_.size() && flags_[static_cast<std::size_t>(index)] == 1;
  const Extended* found = Last(extendedFlags_, name);
  return found != nullptr && found->Value == 1;
}

int TerminfoEntry::Number(std::string_view name) const {
  if (const int index = Find(NumberIndex, name); index >= 0)
  {
    const std::size_t size = wide_ ? 4 : 2;
    // Entries may stop early: colors, at place 13, needs at least 14 numbers.
    if (static_cast<std::size_t>(index) >= numbers_.size() / size) return Absent;
    Reader in(numbers_.substr(static_cast<std::size_t>(index) * size));
    int value = 0;
    in.Number(wide_, value);
    return value < 0 ? Absent : value;
  }
  const Extended* found = Last(extendedNumbers_, name);
  return found != nullptr ? found->Value : Absent;
}

const char* TerminfoEntry::String(std::string_view name) const {
  int at = -1;
  // kDC is read at place 191, while kUP5 has no standard place and is sought among the extended
  // strings.
  if (const int index = StringPlace(name); index >= 0) {
    if (static_cast<std::size_t>(index) < strings_.size() / 2) {
      Reader in(strings_.substr(static_cast<std::size_t>(index) * 2));
      int offset = -1;
      in.Short(offset);
      at = StringAt(std::string_view(file_.data(), file_.size()), table_, offset);
    }
  } else if (const Extended* found = Last(extendedStrings_, name)) {
    at = found->Value;
  }
  return at >= 0 ? file_.data() + at : nullptr;
}

// True for every standard string name, even where this entry has no value for it and String
// returns null.
bool TerminfoEntry::IsStringName(std::string_view name) const {
  return StringPlace(name) >= 0 || Last(extendedStrings_, name) != nullptr;
}

}  // namespace tolvik
