/*
 * Holds the expected values that whole runs of the shell are compared with. Tests derive from the
 * Shell fixture, write the sample records into its directory, and match the script left there
 * against the two forms, with Home() as the path to return to.
 */
#pragma once
// What the tests of whole program runs share: the fixture over a scratch
// directory, a few menu records, and the launch script's two forms.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/host_path.h"
#include "pc/text_screen.h"
#include "support/headless_pc.h"
#include "support/menu_records.h"
#include "support/scratch_dir.h"

namespace tolvik::testing {

inline constexpr std::uint8_t Highlight = MakeAttr(14, 4);
inline constexpr std::uint8_t Plain = MakeAttr(15, 0);

inline const std::string LeavingForm = "CLS\r\nCD \\\r\n";

// With line4 "CHESS.EXE" the script switches drive and directory, runs that fourth line, goes back
// to C: and home, and ends with MENU to start the menu again.
inline std::string CommandForm(char drive, const std::string& path, const std::string& line4, const std::string& home) {
  return "ECHO=OFF\r\n" + std::string{drive, ':'} + "\r\nCD " + path + "\r\n" + line4 + "\r\nC:\r\nCD " + home +
         "\r\nMENU\r\n";
}

// Both ends are included, so 1 to 3 gives three rows; from above to gives none.
inline std::vector<std::string> Rows(const TextScreen& screen, int from, int to) {
  std::vector<std::string> rows;
  for (int r = from; r <= to; ++r) rows.push_back(screen.RowText(r));
  return rows;
}

class Shell : public ::testing::Test {
 protected:
  std::string Home() const { return DosPathOf(dir.Path()); }
  ScratchDir dir;
};

inline const std::string Editor = RecordBytes(CommandRecord("Editor", 'C', "\\UTIL", "ED.EXE", true, "File name:"));
inline const std::string Chess = RecordBytes(CommandRecord("Chess", 'D', "\\GAMES\\CHESS", "CHESS.EXE"));
inline const std::string Games = RecordBytes(SubmenuRecord("My games", "GAMES.MNU"));

}  // namespace tolvik::testing
