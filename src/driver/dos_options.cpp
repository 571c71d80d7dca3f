#include "driver/dos_options.h"

#include <array>

namespace tolvik {

namespace {

constexpr std::string_view DosDrive = "--dos-drive";
constexpr std::string_view DosBox = "--dosbox";
constexpr std::string_view DosBoxConf = "--dosbox-conf";
constexpr std::array<std::string_view, 3> Names = {DosDrive, DosBox, DosBoxConf};

std::string FromStart(const std::string& path, const std::string& startDir) {
  if (path.front() == '/') return path;
  return (startDir == "/" ? startDir : startDir + "/") + path;
}

}  // namespace

std::optional<std::string_view> DosOptionName(std::string_view arg) {
  for (std::string_view name : Names)
    if (arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '='))
      return name;
  return std::nullopt;
}

std::string DosOptionValue(std::string_view name) {
  if (name == DosDrive) return "LETTER=FOLDER";
  return name == DosBox ? "PROGRAM" : "FILE";
}

bool TakeDosOption(std::string_view name, std::string_view value, DriverOptions& options) {
  if (name == DosDrive) return ParseDrive(value, true, options);
  if (value.empty()) {
    options.error = "option '" + std::string(name) + "' needs " + DosOptionValue(name);
    return false;
  }
  (name == DosBox ? options.dosbox : options.dosboxConf) = std::string(value);
  return true;
}

DosBoxSettings DosBoxSettingsFrom(const DriverOptions& options, const std::string& startDir) {
  DosBoxSettings settings;
  // A bare name is looked up along the search path.
  if (!options.dosbox.empty())
    settings.program =
        options.dosbox.find('/') == std::string::npos ? options.dosbox : FromStart(options.dosbox, startDir);
  if (!options.dosboxConf.empty()) settings.extraConf = FromStart(options.dosboxConf, startDir);
  return settings;
}

}  // namespace tolvik
