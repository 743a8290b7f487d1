// ROM-font selection and text.
#include <string.h>

#include <gtest/gtest.h>

#include "pc/platform.h"
#include "svga/raster.h"
#include "tests/svga/reference.h"
#include "tests/svga/svga_fixture.h"

using namespace svgatest;

namespace {

// The glyph row as the screen shows it: bit 7 = the cell's left column.
uint8_t ScreenRow(int left, int y, uint32_t foreground) {
  uint8_t bits = 0;
  for (int c = 0; c < 8; ++c)
    if (Pixel(left + c, y) == foreground) bits = uint8_t(bits | (0x80 >> c));
  return bits;
}

const uint8_t* Glyph(uint8_t code) {
  return GraphicsState.FontTable + code * GraphicsState.CharHeight;
}

}  // namespace

TEST(SvgaFont, SelectionCopiesTheRomTable) {
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  struct Case { uint16_t kind; uint8_t selector; int16_t height; uint16_t glyphs; };
  const Case cases[] = {{0, 3, 8, 128}, {1, 6, 16, 256}, {2, 2, 14, 256}};
  for (const Case& c : cases) {
    SelectRomFont(c.kind);
    EXPECT_EQ(GraphicsState.CharWidth, 8);
    ASSERT_EQ(GraphicsState.CharHeight, c.height);
    std::vector<uint8_t> rom(c.glyphs * c.height);
    CopyFromRealAddress(rom.data(), BiosFontAddress(c.selector), uint16_t(rom.size()));
    EXPECT_EQ(memcmp(GraphicsState.FontTable, rom.data(), rom.size()), 0) << c.kind;
    // Codes the 8 x 8 ROM table does not hold are blank.
    for (unsigned i = rom.size(); i < 256u * c.height; ++i)
      ASSERT_EQ(GraphicsState.FontTable[i], 0) << c.kind << " byte " << i;
  }
  const uint8_t* table = GraphicsState.FontTable;
  SelectRomFont(3);
  SelectRomFont(0x0101);  // 16-bit kinds: 257 is not kind 1
  EXPECT_EQ(GraphicsState.CharHeight, 14);
  EXPECT_EQ(GraphicsState.FontTable, table);
}

TEST(SvgaText, GlyphCellsAbutInTheirColours) {
  ForEachScreen([](const ScreenFormat&, const Granularity&) {
    const int32_t fg = TestColor(1), bg = TestColor(2);
    const uint32_t nfg = ToNativePixel(fg);
    const int16_t x = 396, y = 18;  // at 32 bits rows 20 and 21 cross into bank 1
    const char text[] = "Ag\r~";
    DrawText(x, y, text, fg, bg);
    for (int i = 0; i < 4; ++i)
      for (int row = 0; row < 16; ++row)
        ASSERT_EQ(ScreenRow(x + 8 * i, y + row, nfg), Glyph(uint8_t(text[i]))[row])
            << "char " << i << " row " << row;
    // Every pixel of the four cells is foreground or background; none outside.
    for (int py = y - 1; py <= y + 16; ++py)
      for (int px = x - 1; px <= x + 32; ++px) {
        const bool inside = py >= y && py < y + 16 && px >= x && px < x + 32;
        const uint32_t p = Pixel(px, py);
        if (inside) {
          ASSERT_TRUE(p == nfg || p == ToNativePixel(bg)) << px << "," << py;
        }
        else {
          ASSERT_EQ(p, 0u) << px << "," << py;
        }
      }
  });
}

// Opaque texts in colour pairs that come back, go and come back again: each
// text is drawn in its own pair, whichever pairs were drawn before it.
TEST(SvgaText, ColourPairsInTurn) {
  ForEachScreen([](const ScreenFormat&, const Granularity&) {
    const int pairs[][2] = {{1, 2}, {3, 4}, {1, 2}, {5, 6}, {3, 4}, {1, 2}, {2, 1}, {1, 2}};
    const int16_t x = 100, y = 40;
    for (const auto& pair : pairs) {
      const int32_t fg = TestColor(pair[0]), bg = TestColor(pair[1]);
      DrawText(x, y, "Ag", fg, bg);
      for (int i = 0; i < 2; ++i)
        for (int row = 0; row < 16; ++row) {
          ASSERT_EQ(ScreenRow(x + 8 * i, y + row, ToNativePixel(fg)), Glyph("Ag"[i])[row])
              << "pair " << pair[0] << "," << pair[1] << " char " << i << " row " << row;
          for (int c = 0; c < 8; ++c) {
            const uint32_t p = Pixel(x + 8 * i + c, y + row);
            ASSERT_TRUE(p == ToNativePixel(fg) || p == ToNativePixel(bg));
          }
        }
    }
  });
}

TEST(SvgaText, EndsAndTransparency) {
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  PrefillVideoMemory(11);
  auto before = Snapshot();
  DrawText(10, 10, "", 0xFFFFFF, 0);
  EXPECT_TRUE(ChangedPixels(before).empty());
  DrawText(10, 10, "AB", 0xFFFFFF, 0x000010);
  const auto ab = Snapshot();
  PrefillVideoMemory(11);
  DrawText(10, 10, "AB\0C", 0xFFFFFF, 0x000010);
  EXPECT_TRUE(Snapshot() == ab) << "text ends at its NUL";
  // Both colours transparent: nothing at all, not even a window move.
  PrefillVideoMemory(11);
  before = Snapshot();
  DrawText(10, 300, "AB", -1, -1);
  EXPECT_TRUE(ChangedPixels(before).empty());
  EXPECT_TRUE(WindowLog().empty());
}

TEST(SvgaText, TransparentBackgroundKeepsTheScreen) {
  for (const ScreenFormat& f : ScreenFormats) {
    SCOPED_TRACE(f.name);
    SetTestMode(emu::AdapterProfile::Default, f.mode800);
    PrefillVideoMemory(5);
    const auto before = Snapshot();
    const int32_t fg = TestColor(9);
    DrawText(0, 0, "M", fg, -1);
    const uint8_t* glyph = Glyph('M');
    for (int row = 0; row < 16; ++row)
      for (int c = 0; c < 8; ++c) {
        const uint32_t at = ScreenOffset(c, row);
        if (glyph[row] & (0x80 >> c)) {
          ASSERT_EQ(Pixel(c, row), ToNativePixel(fg));
        }
        else {
          ASSERT_EQ(memcmp(emu::VideoMemory() + at, before.data() + at, GraphicsState.BytesPerPixel), 0);
        }
      }
    // A transparent foreground leaves the glyph's own pixels.
    PrefillVideoMemory(5);
    DrawText(0, 0, "M", -1, fg);
    for (int row = 0; row < 16; ++row)
      for (int c = 0; c < 8; ++c) {
        if (!(glyph[row] & (0x80 >> c))) {
          ASSERT_EQ(Pixel(c, row), ToNativePixel(fg));
        }
      }
  }
}

TEST(SvgaText, AnyNegativeColourIsTransparentOnlyWhereTheSignSurvives) {
  struct Case { uint16_t mode; bool transparent; };
  const Case cases[] = {{0x103, true}, {0x1B4, true}, {0x115, true}, {0x113, false}, {0x114, false}};
  for (const Case& c : cases) {
    SetTestMode(emu::AdapterProfile::Default, c.mode);
    DrawText(0, 0, "\xDB", int32_t(0x80FFFFFF), -1);  // a full block glyph
    EXPECT_EQ(Pixel(3, 5) != 0, !c.transparent) << c.mode;
  }
}

TEST(SvgaText, ClippedAtTheLeftAndRight) {
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  SetClipWindow(0, 0, 100, 600);
  DrawText(-4, 0, "\xDB\xDB", 0xFFFFFF, 0x0000FF);
  DrawText(96, 40, "\xDB\xDB\xDB", 0xFFFFFF, 0x0000FF);
  const std::vector<uint8_t> blank(emu::VideoMemorySize(), 0);
  const auto changed = ChangedPixels(blank);
  std::vector<std::pair<int, int>> expected;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 12; ++x) expected.push_back({x, y});  // right half of 1, all of 2
  for (int y = 40; y < 56; ++y)
    for (int x = 96; x < 100; ++x) expected.push_back({x, y});  // left half of the first only
  std::sort(expected.begin(), expected.end(),
            [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
  EXPECT_EQ(Describe(changed), Describe(expected));
}

TEST(SvgaText, StoredBytes) {
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  DrawText(0, 0, "\xDB", 0x808080, -1);
  const uint8_t grey[4] = {0x80, 0x80, 0x80, 0x00};
  EXPECT_EQ(memcmp(PixelBytes(2, 2), grey, 4), 0);
  SetTestMode(emu::AdapterProfile::Default, 0x114);
  DrawText(0, 0, "\xDB", 0x1F3F1F, -1);
  EXPECT_EQ(Pixel(2, 2), 0xFFFFu);
  // 24 bits: a pixel whose blue byte is the last of its bank.
  SetTestMode(emu::AdapterProfile::Default, 0x1B3);
  DrawText(341 - 3, 136 - 4, "\xDB", 0x112233, -1);
  EXPECT_EQ(emu::VideoMemory()[0x3FFFF], 0x33);
  EXPECT_EQ(emu::VideoMemory()[0x40000], 0x22);
  EXPECT_EQ(emu::VideoMemory()[0x40001], 0x11);
}

// Random texts at random places (cells and rows across bank ends, clipped at
// every side), random colours with transparency, every depth, both
// granularities: the row-wise drawing matches the per-pixel rule.
TEST(SvgaText, RowWiseDrawingMatchesThePerPixelRule) {
  ForEachScreen([](const ScreenFormat& f, const Granularity&) {
    Random random{f.mode800 * 13u + GraphicsState.BankShift};
    for (int round = 0; round < 30; ++round) {
      char text[12];
      const int length = random.Between(0, 11);
      for (int i = 0; i < length; ++i) text[i] = char(random.Between(1, 255));
      text[length] = 0;
      const int16_t clip[4] = {int16_t(random.Between(0, 300)), int16_t(random.Between(0, 200)),
                               int16_t(random.Between(300, 800)), int16_t(random.Between(200, 600))};
      int16_t x = int16_t(random.Between(-60, 820)), y = int16_t(random.Between(-20, 610));
      // Two fixed places first: at 32 bits row 20 crosses into bank 1 at
      // column 384; at 24 bits pixel (245, 27) is split across banks 0 and 1.
      if (round == 0) { x = 380; y = 12; }
      if (round == 1) { x = 240; y = 20; }
      const int32_t colors[] = {-1, TestColor(round), TestColor(round + 100), int32_t(0x80000000u | 0x123456)};
      int32_t fg = colors[random.Between(0, 3)], bg = colors[random.Between(0, 3)];
      if (round >= 2 && round < 10) {
        // Opaque text whose cells a bank boundary runs through, at any row
        // of the cells.
        const uint32_t boundary = 65536u * uint32_t(random.Between(1, 8));
        y = int16_t(boundary / GraphicsState.BytesPerScanLine - uint32_t(random.Between(0, 15)));
        fg = TestColor(round);
        bg = TestColor(round + 100);
      }
      const uint16_t font = uint16_t(random.Between(0, 2));
      ASSERT_TRUE(MatchesReference(round + 1, [&](bool reference) {
        SelectRomFont(font);
        SetClipWindow(clip[0], clip[1], clip[2], clip[3]);
        (reference ? ref::DrawText : DrawText)(x, y, text, fg, bg);
      })) << "round " << round << ": text at " << x << "," << y << " font " << font << " colours "
          << fg << "," << bg << " clip " << clip[0] << "," << clip[1] << "-" << clip[2] << ","
          << clip[3];
    }
  });
}

// Texts across bank ends (opaque and transparent, clipped, every depth and
// font, both granularities): DrawTextInBands leaves the memory, the window
// moves and the window of DrawText drawn one screen row at a time, each
// under the clip window narrowed to that row. So a text over a bank end
// moves the window there once instead of twice a cell.
TEST(SvgaText, BandsDrawAsRowByRow) {
  ForEachScreen([](const ScreenFormat& f, const Granularity&) {
    Random random{f.mode800 * 7u + GraphicsState.BankShift};
    for (int round = 0; round < 16; ++round) {
      char text[40];
      const int length = random.Between(1, 39);
      for (int i = 0; i < length; ++i) text[i] = char(random.Between(1, 255));
      text[length] = 0;
      const int16_t clip[4] = {int16_t(random.Between(0, 100)), int16_t(random.Between(0, 200)),
                               int16_t(random.Between(500, 800)), int16_t(random.Between(400, 600))};
      // A bank end through the cells at any of their rows (at 24 bits also
      // through a pixel), now and then a text in one bank.
      const uint32_t boundary = 65536u * uint32_t(random.Between(1, 8));
      const int16_t y = int16_t(boundary / GraphicsState.BytesPerScanLine - uint32_t(random.Between(0, 17)));
      const int16_t x = int16_t(random.Between(-20, 500));
      const int32_t colors[] = {-1, TestColor(round), TestColor(round + 50)};
      int32_t fg = colors[1], bg = colors[2];
      if (round % 4 == 3) fg = colors[random.Between(0, 2)], bg = colors[random.Between(0, 1)];
      const uint16_t font = uint16_t(random.Between(0, 2));
      ASSERT_TRUE(MatchesReference(round + 1, [&](bool reference) {
        SelectRomFont(font);
        SetClipWindow(clip[0], clip[1], clip[2], clip[3]);
        if (!reference) return DrawTextInBands(x, y, text, fg, bg);
        const int16_t top = GraphicsState.ClipTop, bottom = GraphicsState.ClipBottom;
        for (int16_t row = top > y ? top : y; row < bottom && row < y + GraphicsState.CharHeight; ++row) {
          GraphicsState.ClipTop = row;
          GraphicsState.ClipBottom = int16_t(row + 1);
          ref::DrawText(x, y, text, fg, bg);
        }
        GraphicsState.ClipTop = top;
        GraphicsState.ClipBottom = bottom;
      })) << "round " << round << ": text at " << x << "," << y << " font " << font
          << " colours " << fg << "," << bg;
    }
  });
}
