/*
 * Checks the values of the DOS options as they are read, and later turns the stored ones into
 * settings for DOSBox. TakeDosOption fills DriverOptions; DosBoxSettingsFrom reads it and anchors
 * relative paths at the start directory.
 */
#include "driver/dos_options.h"

#include "base/dos_levels.h"

namespace tolvik {

namespace {

constexpr std::string_view DosDrive = "--dos-drive";
constexpr std::string_view DosBox = "--dosbox";
// The third is --dosbox-conf: the only other name these are called with.

std::string FromStart(const std::string& path, const std::string& startDir) {
  // front() needs a non-empty path; both uses test for that first.
  return path.front() == '/' ? path : JoinHostPath(startDir, path);
}

}  // namespace

std::string DosOptionValue(std::string_view name) {
  if (name == DosDrive) return "LETTER=FOLDER";
  return name == DosBox ? "PROGRAM" : "FILE";
}

bool TakeDosOption(std::string_view name, std::string_view value, DriverOptions& options) {
  if (name == DosDrive) return ParseDrive(value, true, options);
  // An empty value is refused here because DosBoxSettingsFrom takes an empty field as not given
  // and keeps the default.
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
  // settings.screen keeps its default, Window, whatever the display.
  return settings;
}

}  // namespace tolvik
