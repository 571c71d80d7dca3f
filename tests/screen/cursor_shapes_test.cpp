/*
 * Checks how the kind of display is found and which cursor lines follow from it. Each case gives
 * the virtual BIOS an adapter, may overwrite values in its data area, and leaves misleading values
 * in the registers. InitCursorShapes then has to store the class and both shapes in the console
 * without touching the cursor on the screen, after which SetInsertCursor and SetNormalCursor put
 * those shapes there.
 */
#include "screen/cursor_shapes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/headless_pc.h"

namespace tolvik {
namespace {

using testing::HeadlessPc;

// The classes in the table are 3 for a VGA, 2 for an active EGA, 1 for colour and 0 for mono. An
// empty optional leaves the data area as the adapter set it.
struct DisplayCase {
  const char* what;
  Adapter adapter;
  std::optional<std::uint16_t> crtPort;  // poked into the BIOS data area when set
  std::optional<std::uint8_t> egaInfo;
  std::uint8_t expectedClass;
  CursorLines normal;
  CursorLines insert;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.what; }

class DisplayTable : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTable, ClassAndCursorShapes) {
  const DisplayCase& c = GetParam();
  HeadlessPc machine;
  Console& con = machine.con;
  VirtualBios& bios = machine.pc.Bios();
  // The adapter comes first, so that the case's own values are the ones left standing.
  bios.SetAdapter(c.adapter);
  if (c.crtPort) bios.PokeWord(VirtualBios::CrtPortOffset, *c.crtPort);
  if (c.egaInfo) bios.PokeByte(VirtualBios::EgaInfoOffset, *c.egaInfo);
  // Left over from an earlier call: answers a careless call would take for a VGA or an EGA.
  con.BiosRegs.AX = 0x001A;
  con.BiosRegs.BX = 0x0003;
  const CursorShape before = machine.Screen().Shape;

  EXPECT_EQ(DetectDisplay(con), c.expectedClass);
  InitCursorShapes(con);
  EXPECT_EQ(con.DisplayClass, c.expectedClass);
  EXPECT_EQ(con.NormalCursor.Start, c.normal.Start);
  EXPECT_EQ(con.NormalCursor.End, c.normal.End);
  EXPECT_EQ(con.InsertCursor.Start, 0);
  EXPECT_EQ(con.InsertCursor.End, c.insert.End);
  EXPECT_EQ(machine.Screen().Shape, before) << "working out the shapes leaves the cursor alone";

  SetInsertCursor(con);
  EXPECT_EQ(machine.Screen().Shape, (CursorShape{0, c.insert.End}));
  SetNormalCursor(con);
  EXPECT_EQ(machine.Screen().Shape, (CursorShape{c.normal.Start, c.normal.End}));
}

// The port decides between colour and mono where neither a VGA nor an active EGA answers: 0x3D0
// already gives class 1, while 0x3CF still gives 0. An EGA beside another display follows the port
// too, so 0x3D4 turns its class from 0 into 1. A VGA stays class 3 even with the mono port 0x3B4.
INSTANTIATE_TEST_SUITE_P(
    EveryAdapter, DisplayTable,
    ::testing::Values(DisplayCase{"vga", Adapter::Vga, {}, {}, 3, {13, 14}, {0, 14}},
                      DisplayCase{"vga_whatever_the_data_area_says", Adapter::Vga, 0x3B4, 0x08, 3, {13, 14}, {0, 14}},
                      DisplayCase{"active_ega", Adapter::ActiveEga, {}, {}, 2, {11, 12}, {0, 12}},
                      DisplayCase{"ega_beside_mono", Adapter::EgaBesideMono, {}, {}, 0, {11, 12}, {0, 12}},
                      DisplayCase{"ega_beside_colour", Adapter::EgaBesideMono, 0x3D4, {}, 1, {6, 7}, {0, 7}},
                      DisplayCase{"cga", Adapter::Cga, {}, {}, 1, {6, 7}, {0, 7}},
                      DisplayCase{"mono", Adapter::Mono, {}, {}, 0, {11, 12}, {0, 12}},
                      DisplayCase{"silent_bios_colour_port", Adapter::Silent, 0x3D4, {}, 1, {6, 7}, {0, 7}},
                      DisplayCase{"silent_bios_mono_port", Adapter::Silent, 0x3B4, {}, 0, {11, 12}, {0, 12}},
                      DisplayCase{"port_3d0_is_colour", Adapter::Cga, 0x3D0, {}, 1, {6, 7}, {0, 7}},
                      DisplayCase{"port_3cf_is_mono", Adapter::Cga, 0x3CF, {}, 0, {11, 12}, {0, 12}}),
    [](const ::testing::TestParamInfo<DisplayCase>& case_info) { return std::string(case_info.param.what); });

}  // namespace
}  // namespace tolvik
