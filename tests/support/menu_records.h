#pragma once
// Menu file fixtures built byte by byte from the record layout, never
// through MenuEntry, so that a test compares the code's bytes with the
// table's and not with themselves.

#include <cstddef>
#include <initializer_list>
#include <string>

namespace tolvik::testing {

// Offsets and sizes of one 512-byte menu record.
namespace record {
inline constexpr std::size_t Size = 512;
inline constexpr std::size_t IsSubmenu = 0;
inline constexpr std::size_t Description = 1;  // String[80]: 81 bytes
inline constexpr std::size_t Drive = 82;
inline constexpr std::size_t Path = 83;      // String[79]: 80 bytes
inline constexpr std::size_t Command = 163;  // String[80]
inline constexpr std::size_t AskParams = 244;
inline constexpr std::size_t ParamPrompt = 245;  // String[80]
inline constexpr std::size_t Reserved = 326;
inline constexpr std::size_t ReservedSize = 186;
}  // namespace record

struct RecordFields {
  bool Submenu = false;
  std::string Description;
  char Drive = 0;
  std::string Path;
  std::string Command;
  bool AskParams = false;
  std::string ParamPrompt;
  std::string Reserved;  // the first bytes of the reserved area; the rest stay zero
};

RecordFields CommandRecord(std::string description, char drive, std::string path, std::string command,
                           bool askParams = false, std::string prompt = "");
RecordFields SubmenuRecord(std::string description, std::string fileName);

std::string RecordBytes(const RecordFields& fields);
std::string MenuBytes(std::initializer_list<RecordFields> records);

// 186 bytes, none zero and no two neighbours alike, for the reserved area.
std::string ReservedPattern();

}  // namespace tolvik::testing
