/*
 * Turns record specs into the raw bytes of a menu file, so that tests can write menus and compare
 * saved ones byte for byte. The two makers fill a spec, RecordBytes lays it out as one fixed-size
 * record, and MenuBytes joins records in the order given.
 */
#include "menu_records.h"

#include <stdexcept>

namespace tolvik::testing {

namespace {

// Stores a length byte with the text behind it; the rest of the field keeps its zeros. A text over
// the capacity throws, since it would run into the next field.
void PutString(std::string& bytes, std::size_t offset, std::size_t capacity, const std::string& text) {
  if (text.size() > capacity) throw std::invalid_argument("fixture text longer than its field");
  bytes[offset] = static_cast<char>(text.size());
  bytes.replace(offset + 1, text.size(), text);
}

}  // namespace

RecordSpec CommandRecord(std::string description, char drive, std::string path, std::string command,
                         bool askParams, std::string prompt) {
  RecordSpec spec;
  spec.Description = std::move(description);
  spec.Drive = drive;
  spec.Path = std::move(path);
  spec.Command = std::move(command);
  spec.AskParams = askParams;
  spec.ParamPrompt = std::move(prompt);
  return spec;
}

RecordSpec SubmenuRecord(std::string description, std::string fileName) {
  RecordSpec spec;
  spec.Submenu = true;
  spec.Description = std::move(description);
  spec.Path = std::move(fileName);
  return spec;
}

std::string RecordBytes(const RecordSpec& spec) {
  std::string bytes(record::Size, '\0');
  bytes[record::IsSubmenu] = spec.Submenu ? 1 : 0;
  PutString(bytes, record::Description, 80, spec.Description);
  bytes[record::Drive] = spec.Drive;
  PutString(bytes, record::Path, 79, spec.Path);
  PutString(bytes, record::Command, 80, spec.Command);
  bytes[record::AskParams] = spec.AskParams ? 1 : 0;
  PutString(bytes, record::ParamPrompt, 80, spec.ParamPrompt);
  if (spec.Reserved.size() > record::ReservedSize) throw std::invalid_argument("reserved bytes too long");
  bytes.replace(record::Reserved, spec.Reserved.size(), spec.Reserved);
  return bytes;
}

std::string MenuBytes(std::initializer_list<RecordSpec> records) {
  std::string bytes;
  for (const RecordSpec& spec : records) bytes += RecordBytes(spec);
  return bytes;
}

std::string ReservedPattern() {
  std::string pattern;
  // The values run 1, 38, 75 and so on, and wrap at i = 7, where 259 % 255 + 1 gives 5. None is
  // zero, so reserved bytes that a save cleared would show.
  for (std::size_t i = 0; i < record::ReservedSize; ++i) pattern.push_back(static_cast<char>(1 + (i * 37) % 255));
  return pattern;
}

}  // namespace tolvik::testing
