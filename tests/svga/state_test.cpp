// Graphics state: pixel types, clip window, bank arithmetic, bank switch,
// colour conversion.
#include <gtest/gtest.h>

#include "pc/platform.h"
#include "svga/raster.h"
#include "svga/raster_walk.h"
#include "tests/svga/svga_fixture.h"

using namespace svgatest;

// First in the file, so that it also sees the start-up state when the
// whole binary runs in one process.
TEST(SvgaState, StartUpValues) {
  EXPECT_EQ(GraphicsState.CurrentWindow, 0);
  EXPECT_EQ(GraphicsState.BankShift, 0);
  EXPECT_EQ(GraphicsState.BytesPerPixel, 1);
  EXPECT_EQ(GraphicsState.PixelShift, 0);
  EXPECT_EQ(GraphicsState.ColorKey, -1);
  EXPECT_EQ(memcmp(GraphicsState.VbeInfoBlock, "ASEV\0\2", 6), 0);
}

TEST(SvgaState, PixelTypeTable) {
  struct Case { uint16_t code; uint16_t bytes; uint8_t shift; };
  const Case cases[] = {
      {0, 1, 0}, {1, 2, 1}, {2, 2, 1}, {3, 4, 2}, {4, 3, 1},
      {0x0103, 4, 2},  // only the low byte counts
  };
  for (const Case& c : cases) {
    SetPixelType(c.code);
    EXPECT_EQ(GraphicsState.BytesPerPixel, c.bytes) << c.code;
    EXPECT_EQ(GraphicsState.PixelShift, c.shift) << c.code;
  }
  SetPixelType(4);
  for (uint16_t ignored : {7, 5, 255, 0x00FF}) {
    SetPixelType(ignored);
    EXPECT_EQ(GraphicsState.BytesPerPixel, 3) << ignored;
    EXPECT_EQ(GraphicsState.PixelShift, 1) << ignored;
  }
}

TEST(SvgaState, ClipWindowIsClampedAndOrdered) {
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  struct Case { int16_t in[4]; int16_t out[4]; };  // left, top, right, bottom
  const Case cases[] = {
      {{-5, -5, 900, 700}, {0, 0, 800, 599}},
      {{0, 0, 800, 600}, {0, 0, 800, 600}},
      {{10, 20, 5, 8}, {5, 8, 10, 20}},
      {{-32768, 32767, 32767, -32768}, {0, 0, 800, 599}},
      {{300, 200, 300, 200}, {300, 200, 300, 200}},
  };
  for (const Case& c : cases) {
    SetClipWindow(c.in[0], c.in[1], c.in[2], c.in[3]);
    EXPECT_EQ(GraphicsState.ClipLeft, c.out[0]);
    EXPECT_EQ(GraphicsState.ClipTop, c.out[1]);
    EXPECT_EQ(GraphicsState.ClipRight, c.out[2]);
    EXPECT_EQ(GraphicsState.ClipBottom, c.out[3]);
  }
  EXPECT_EQ(GetBytesPerScanLine(), 3200);
}

TEST(SvgaState, BankShiftFromGranularity) {
  const uint16_t shifts[][2] = {{64, 0}, {32, 1}, {16, 2}, {8, 3}, {4, 4}, {2, 5}, {1, 6}};
  for (const auto& s : shifts) EXPECT_EQ(ComputeBankShift(s[0]), s[1]) << s[0];
  // Granularities the rule cannot serve end at once and give a 64 KB window.
  for (uint16_t odd : {0, 3, 48, 128, 65535}) EXPECT_EQ(ComputeBankShift(odd), 0) << odd;
}

TEST(SvgaState, PixelAddressAtEveryDepth) {
  struct Case { uint16_t mode; int16_t x, y; uint16_t bank, offset; };
  const Case cases[] = {
      {0x115, 799, 599, 29, 19452},  // 800 x 600 x 32: byte 1,919,996
      {0x115, 0, 20, 0, 64000},
      {0x1B3, 170, 68, 1, 0xFFFE},   // 640 x 480 x 24: the pixel split 2 + 1
      {0x1B3, 341, 136, 3, 0xFFFF},  // split 1 + 2
      {0x114, 799, 599, 14, 42494},  // 800 x 600 x 16
      {0x113, 400, 300, 7, 22048},   // 800 x 600 x 15
      {0x103, 799, 599, 7, 21247},   // 800 x 600 x 8
  };
  for (const Case& c : cases) {
    SetTestMode(emu::AdapterProfile::Default, c.mode);
    const uint32_t address = PixelAddress(c.x, c.y);
    EXPECT_EQ(address >> 16, c.bank) << c.mode << " " << c.x << "," << c.y;
    EXPECT_EQ(address & 0xFFFF, c.offset) << c.mode << " " << c.x << "," << c.y;
  }
}

TEST(SvgaState, SetBankCallsTheBiosOnlyOnARealChange) {
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  SetBank(0);  // already current after the mode set
  EXPECT_TRUE(WindowLog().empty());
  SetBank(5);
  SetBank(5);
  const std::vector<WindowMove> once = {{0, 5}, {1, 5}};
  EXPECT_EQ(WindowLog(), once);
  EXPECT_EQ(GraphicsState.CurrentWindow, 5);
  EXPECT_EQ(emu::WindowPosition(0), 5);
  EXPECT_EQ(emu::WindowPosition(1), 5);
}

// A mode whose information reports no window B (as DOSBox's do) has its
// bank changes made through window A alone; with one, both move.
TEST(SvgaState, SetBankMovesWindowBOnlyWhereTheModeHasOne) {
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  ASSERT_TRUE(GraphicsState.WinBAttributes & 1);
  GraphicsState.WinBAttributes = 0;
  SetBank(3);
  SetBank(4);
  const std::vector<WindowMove> aOnly = {{0, 3}, {0, 4}};
  EXPECT_EQ(WindowLog(), aOnly);
  EXPECT_EQ(emu::WindowPosition(0), 4);
  GraphicsState.WinBAttributes = 0x07;
  SetBank(6);
  const std::vector<WindowMove> then = {{0, 3}, {0, 4}, {0, 6}, {1, 6}};
  EXPECT_EQ(WindowLog(), then);
}

TEST(SvgaState, SetBankScalesByTheGranularity) {
  SetTestMode(emu::AdapterProfile::Gran4k, 0x115);
  ASSERT_EQ(GraphicsState.BankShift, 4);
  SetBank(3);
  EXPECT_EQ(GraphicsState.CurrentWindow, 48);
  GraphicsState.BankShift = 2;
  SetBank(2);
  SetBank(3);
  const std::vector<WindowMove> moves = {{0, 48}, {1, 48}, {0, 8}, {1, 8}, {0, 12}, {1, 12}};
  EXPECT_EQ(WindowLog(), moves);
}

TEST(SvgaState, NativePixelPerDepth) {
  struct Case { uint8_t bits; int32_t color; uint32_t native; };
  const Case cases[] = {
      {16, 0x1F3F1F, 0xFFFF}, {16, 0x1F0000, 0xF800}, {16, 0x808080, 0x0000},
      {16, 0x00003F, 0x001F}, {15, 0x1F1F1F, 0x7FFF}, {15, 0xFFFFFF, 0xFFFF},
      {15, 0x808080, 0x0000}, {15, 0x001F00, 0x03E0}, {8, 0x123456, 0x56},
      {24, 0x123456, 0x123456}, {32, 0x123456, 0x123456},
      {32, int32_t(0xAB123456), 0xAB123456},
  };
  for (const Case& c : cases) {
    GraphicsState.BitsPerPixel = c.bits;
    EXPECT_EQ(ToNativePixel(c.color), c.native) << int(c.bits) << " " << std::hex << c.color;
  }
}

// The walks count the rows before a window's end by a multiplication with
// the pitch's reciprocal: it must give the quotient exactly for every pitch,
// at the rooms where an error would first show (just below and at each
// multiple, and the largest room), also when the pitch changes back and
// forth.
TEST(SvgaState, RowsBeforeTheWindowEndAreCountedExactly) {
  for (uint32_t pitch = 1; pitch < 65536; ++pitch) {
    const uint32_t last = 65535 / pitch * pitch;
    for (const uint32_t room : {0u, 1u, pitch - 1, pitch, last - 1, last, 65535u}) {
      ASSERT_EQ(WholeRowsIn(room, pitch), room / pitch) << room << " / " << pitch;
      ASSERT_EQ(WholeRowsIn(room, 3200), room / 3200) << room << " / 3200 after " << pitch;
    }
  }
}
