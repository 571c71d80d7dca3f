/*
 * Builds menu files as raw bytes for tests. CommandRecord and SubmenuRecord fill a RecordFields,
 * RecordBytes lays it out at the fixed offsets, and MenuBytes joins the records with nothing
 * between them.
 */
#include "support/menu_records.h"

#include <stdexcept>

namespace tolvik::testing {

namespace {

// A length byte, then the text; capacity leaves out the length byte. "AB" at offset 83 puts 2 at
// 83 and the letters at 84 and 85. As many bytes are replaced as written, so the record keeps its
// size.
void PutString(std::string& bytes, std::size_t offset, std::size_t capacity, const std::string& text) {
  if (text.size() > capacity) throw std::invalid_argument("fixture text longer than its field");
  bytes[offset] = static_cast<char>(text.size());
  bytes.replace(offset + 1, text.size(), text);
}

}  // namespace

RecordFields CommandRecord(std::string description, char drive, std::string path, std::string command, bool askParams,
                           std::string prompt) {
  RecordFields fields;
  fields.Description = std::move(description);
  fields.Drive = drive;
  fields.Path = std::move(path);
  fields.Command = std::move(command);
  fields.AskParams = askParams;
  fields.ParamPrompt = std::move(prompt);
  return fields;
}

RecordFields SubmenuRecord(std::string description, std::string fileName) {
  RecordFields fields;
  fields.Submenu = true;
  fields.Description = std::move(description);
  fields.Path = std::move(fileName);
  return fields;
}

std::string RecordBytes(const RecordFields& fields) {
  std::string bytes(record::Size, '\0');
  bytes[record::IsSubmenu] = fields.Submenu ? 1 : 0;
  PutString(bytes, record::Description, 80, fields.Description);
  bytes[record::Drive] = fields.Drive;
  PutString(bytes, record::Path, 79, fields.Path);
  PutString(bytes, record::Command, 80, fields.Command);
  bytes[record::AskParams] = fields.AskParams ? 1 : 0;
  PutString(bytes, record::ParamPrompt, 80, fields.ParamPrompt);
  // Without this check a longer text would make the string grow past 512 bytes and shift every
  // record after it.
  if (fields.Reserved.size() > record::ReservedSize) throw std::invalid_argument("reserved bytes too long");
  bytes.replace(record::Reserved, fields.Reserved.size(), fields.Reserved);
  return bytes;
}

std::string MenuBytes(std::initializer_list<RecordFields> records) {
  std::string bytes;
  for (const RecordFields& fields : records) bytes += RecordBytes(fields);
  return bytes;
}

std::string ReservedPattern() {
  std::string pattern;
  // The remainder is 0 to 254, so adding 1 rules out zero. Each step moves by 37 modulo 255: i = 6
  // gives 223, i = 7 gives 5.
  for (std::size_t i = 0; i < record::ReservedSize; ++i) pattern.push_back(static_cast<char>(1 + (i * 37) % 255));
  return pattern;
}

}  // namespace tolvik::testing
