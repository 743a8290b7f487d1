// Spans and filled rectangles.
#include <gtest/gtest.h>

#include "pc/platform.h"
#include "svga/raster.h"
#include "tests/svga/reference.h"
#include "tests/svga/svga_fixture.h"

using namespace svgatest;

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Both ends are included; from greater than to gives an empty list.
Pixels RowRun(int y, int from, int to) {
  Pixels p;
  for (int x = from; x <= to; ++x) p.push_back({x, y});
  return p;
}

Pixels Block(int x1, int y1, int x2, int y2) {
  Pixels p;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) p.push_back({x, y});
  return p;
}

// Every pixel in `pixels` holds `native`, and nothing else changed.
void ExpectExactly(const std::vector<uint8_t>& before, const Pixels& pixels, uint32_t native) {
  // Sorted in a copy by row and column to match the order of the changed pixels. Positions are
  // compared first, then values, since a pixel in the right place may still have the wrong colour.
  // A pixel that already held the value would be missing from the changes, so the screen must
  // differ from it beforehand.
  Pixels sorted = pixels;
  std::sort(sorted.begin(), sorted.end(),
            [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
  EXPECT_EQ(Describe(ChangedPixels(before)), Describe(sorted));
  for (const auto& p : pixels) {
    ASSERT_EQ(Pixel(p.first, p.second), native) << p.first << "," << p.second;
  }
}

// The clip values are in SetClipWindow's order: left, top, right, bottom. Right and bottom are
// exclusive, while the expected columns include both ends.
struct SpanCase {
  const char* name;
  int16_t clip[4];
  int16_t y, x1, x2;
  int from, to;  // expected columns, from > to: nothing
};

// Expected columns 1 to 0 mean that nothing may be drawn. The far outside case is 65,536 pixels
// wide before clipping, one more than 16 bits can count. Row 20 crosses a bank at 32 bits, where
// it starts at byte 64,000.
const SpanCase kSpans[] = {
    {"plain", {0, 0, 800, 600}, 5, 10, 20, 10, 20},
    {"reversed ends", {0, 0, 800, 600}, 5, 20, 10, 10, 20},
    {"one pixel", {0, 0, 800, 600}, 7, 33, 33, 33, 33},
    {"clipped left", {0, 0, 800, 600}, 9, -10, 5, 0, 5},
    {"clipped right", {0, 0, 800, 600}, 9, 795, 900, 795, 799},
    {"inner clip both sides", {100, 0, 200, 600}, 3, 50, 300, 100, 199},
    {"row ClipBottom", {0, 0, 800, 100}, 100, 0, 799, 1, 0},
    {"row above ClipTop", {0, 10, 800, 100}, 9, 0, 799, 1, 0},
    {"left of the window", {100, 0, 200, 600}, 3, 10, 99, 1, 0},
    {"right of the window", {100, 0, 200, 600}, 3, 200, 700, 1, 0},
    {"empty clip window", {300, 0, 300, 600}, 3, 0, 799, 1, 0},
    {"far outside", {0, 0, 800, 600}, 4, -32768, 32767, 0, 799},
    {"row 20 crosses a bank", {0, 0, 800, 600}, 20, 0, 799, 0, 799},
    {"last row", {0, 0, 800, 600}, 599, 0, 799, 0, 799},
};

}  // namespace

TEST(SvgaSpan, ClippingAndEndsAtEveryDepth) {
  ForEachScreen([](const ScreenFormat&, const Granularity&) {
    for (const SpanCase& c : kSpans) {
      SCOPED_TRACE(c.name);
      // Setting the current mode again gives each case a fresh screen, without the callback
      // needing to know which format it runs on.
      SetTestMode(emu::CurrentConfig().profile, emu::CurrentVideoMode().mode);
      SetClipWindow(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
      const int32_t color = TestColor(c.y);
      // Taken after the clip window is set and right before the span, so the span alone accounts
      // for the changes.
      const auto before = Snapshot();
      DrawSpan(c.y, c.x1, c.x2, color);
      ExpectExactly(before, c.from <= c.to ? RowRun(c.y, c.from, c.to) : Pixels{}, ToNativePixel(color));
    }
  });
}

TEST(SvgaSpan, RowCrossingIntoBankOneHasNoSeam) {
  for (const Granularity& g : Granularities) {
    SetTestMode(g.profile, 0x115);
    DrawSpan(20, 0, 799, 0x123456);
    for (int x = 0; x < 800; ++x) ASSERT_EQ(Pixel(x, 20), 0x123456u) << x << " " << g.name;
    // Row 20 starts at 64,000: bank 0, then bank 1 after 384 pixels.
    const uint16_t bank1 = uint16_t(1 << GraphicsState.BankShift);
    // The bank number is counted in granularity units: 64 KB is one unit of 64 KB or sixteen of 4
    // KB. Both windows move once, to bank one, and none moves for bank zero, as the mode set has
    // left them there.
    const std::vector<WindowMove> moves = {{0, bank1}, {1, bank1}};
    EXPECT_EQ(WindowLog(), moves) << g.name;
  }
}

TEST(SvgaSpan, TwentyFourBitSpansWriteExactlyTheirBytes) {
  SetTestMode(emu::AdapterProfile::Default, 0x1B3);  // 640 x 480 x 24
  PrefillVideoMemory(7);
  // One to four pixels take 3, 6, 9 and 12 bytes, which covers every remainder that stores of four
  // bytes could leave at the end.
  for (int count = 1; count <= 4; ++count) {
    const int y = 10 + count;
    const auto before = Snapshot();
    DrawSpan(int16_t(y), 5, int16_t(5 + count - 1), 0x112233);
    const uint8_t* memory = emu::VideoMemory();
    const uint32_t start = ScreenOffset(5, y);
    for (uint32_t i = 0; i < emu::VideoMemorySize(); ++i) {
      // Inside the span each byte is checked for its value, outside it for being unchanged, over
      // the whole of video memory.
      if (i >= start && i < start + 3u * count) {
        // Stored blue first, so 0x112233 appears as 33 22 11.
        const uint8_t bgr[3] = {0x33, 0x22, 0x11};
        ASSERT_EQ(memory[i], bgr[(i - start) % 3]) << count << " byte " << i - start;
      } else if (memory[i] != before[i]) {
        FAIL() << count << " pixels wrote byte " << int64_t(i) - start;
      }
    }
  }
}

TEST(SvgaSpan, TwentyFourBitPixelSplitAcrossBanks) {
  struct Case { int16_t x, y; uint32_t byte; };
  // The first pixel has two bytes before the bank boundary and one after it, the second has one
  // before and two after.
  const Case cases[] = {{170, 68, 0x1FFFE}, {341, 136, 0x3FFFF}};
  for (const Granularity& g : Granularities)
    for (const Case& c : cases) {
      SetTestMode(g.profile, 0x1B3);
      // The single pixel has to come first: both widths draw on the same screen, and the check of
      // the byte after it expects that byte still to be zero.
      for (int16_t width : {1, 5}) {  // the pixel alone, and inside a span
        // Centres the span on the split pixel: a width of 5 starts two columns to its left.
        const int16_t left = int16_t(c.x - (width - 1) / 2), right = int16_t(left + width - 1);
        DrawSpan(c.y, left, right, 0xA1B2C3);
        const uint8_t* m = emu::VideoMemory();
        EXPECT_EQ(m[c.byte], 0xC3) << g.name << " " << c.x;
        EXPECT_EQ(m[c.byte + 1], 0xB2) << g.name << " " << c.x;
        EXPECT_EQ(m[c.byte + 2], 0xA1) << g.name << " " << c.x;
        // The byte after the pixel stays zero when it is drawn alone; in the wider span it is the
        // blue of the next pixel.
        EXPECT_EQ(m[c.byte + 3], width == 1 ? 0 : 0xC3) << g.name << " " << c.x;
      }
    }
}

TEST(SvgaSpan, EightBitSevenPixelsTouchNothingBeside) {
  SetTestMode(emu::AdapterProfile::Default, 0x103);
  PrefillVideoMemory(3);
  for (int16_t start = 0; start < 4; ++start) {  // every alignment of the word stores
    const auto before = Snapshot();
    DrawSpan(50, int16_t(100 + start), int16_t(106 + start), 0x5A);
    Pixels changed;
    // Pixels that already hold the colour cannot show up as changed. From the second start on, six
    // of the seven were drawn by the round before, so the values are checked separately below.
    for (int x = 100 + start; x <= 106 + start; ++x)
      if (before[ScreenOffset(x, 50)] != 0x5A) changed.push_back({x, 50});
    EXPECT_EQ(Describe(ChangedPixels(before)), Describe(changed));
    for (int x = 100 + start; x <= 106 + start; ++x) EXPECT_EQ(Pixel(x, 50), 0x5Au);
  }
}

TEST(SvgaFillRect, CornerOrdersAndShapes) {
  ForEachScreen([](const ScreenFormat&, const Granularity&) {
    struct Case { const char* name; int16_t x1, y1, x2, y2; Pixels expected; };
    // The four corner orders must give the same block. A bottom row of 32767 is the largest 16-bit
    // value, so a 16-bit row counter could never pass it and the loop would not end.
    const Case cases[] = {
        {"corners 1", 10, 15, 30, 40, Block(10, 15, 30, 40)},
        {"corners 2", 30, 40, 10, 15, Block(10, 15, 30, 40)},
        {"corners 3", 30, 15, 10, 40, Block(10, 15, 30, 40)},
        {"corners 4", 10, 40, 30, 15, Block(10, 15, 30, 40)},
        {"one pixel wide", 7, 3, 7, 9, Block(7, 3, 7, 9)},
        {"bottom row 32767", 0, 590, 10, 32767, Block(0, 590, 10, 599)},
        {"wholly below", 0, 32760, 10, 32767, {}},
        {"across banks", 700, 15, 799, 25, Block(700, 15, 799, 25)},
        {"whole screen", -100, -100, 1000, 1000, Block(0, 0, 799, 599)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SetTestMode(emu::CurrentConfig().profile, emu::CurrentVideoMode().mode);
      const int32_t color = TestColor(c.x1 + c.y2);
      // Needed anew for each case, as the mode set just above has replaced the screen.
      const auto before = Snapshot();
      FillRect(c.x1, c.y1, c.x2, c.y2, color);
      ExpectExactly(before, c.expected, ToNativePixel(color));
    }
  });
}

// Random spans and rectangles, many crossing bank boundaries, drawn by the
// library and by the per-pixel reference on identical screens.
TEST(SvgaSpan, BlockStoresMatchThePerPixelRule) {
  ForEachScreen([](const ScreenFormat& f, const Granularity&) {
    Random random{f.mode800 * 7u + GraphicsState.BankShift};
    for (int round = 0; round < 40; ++round) {
      // The ranges of opposite edges overlap, so very narrow windows come up as well as wide ones,
      // and some edges lie beyond the screen.
      int16_t clip[4] = {int16_t(random.Between(-20, 400)), int16_t(random.Between(-20, 300)),
                         int16_t(random.Between(300, 820)), int16_t(random.Between(200, 620))};
      // Spans and rectangles alternate, except where the rounds below choose for themselves.
      bool rect = round % 2;
      int16_t x1 = int16_t(random.Between(-100, 900)), x2 = int16_t(random.Between(-100, 900));
      int16_t y1 = int16_t(random.Between(-10, 610)), y2 = int16_t(random.Between(-10, 610));
      if (round < 6) {
        // A last row whose last byte is the last byte of a window: the walk
        // moves on to the next bank after it.
        const uint32_t pitch = GraphicsState.BytesPerScanLine, size = GraphicsState.BytesPerPixel;
        // The end is one past the last byte of a bank, so the row is looked up for the byte before
        // it. At 3200 bytes a row, 65,536 falls in row 20, 1536 bytes in, so x2 becomes 383.
        const uint32_t end = 65536u * uint32_t(round + 1), row = (end - 1) / pitch;
        // Applies when the bank ends on a whole pixel within the 800 visible columns; otherwise
        // the round keeps its random shape.
        if ((end - row * pitch) % size == 0 && (end - row * pitch) / size <= 800) {
          rect = round % 3 != 0;
          x2 = int16_t((end - row * pitch) / size - 1);
          x1 = int16_t(random.Between(0, x2));
          y2 = int16_t(row);
          y1 = int16_t(row - uint32_t(random.Between(0, 3)));
          // Opened to the whole screen, so that clipping cannot take away the pixel at the end of
          // the bank.
          clip[0] = clip[1] = 0;
          clip[2] = 800;
          clip[3] = 600;
        }
      }
      const int32_t color = TestColor(round);
      // Both runs get the same window, shape and colour, which are fixed before the call, so a
      // mismatch comes from the drawing itself.
      ASSERT_TRUE(MatchesReference(round + 1, [&](bool reference) {
        SetClipWindow(clip[0], clip[1], clip[2], clip[3]);
        if (rect) (reference ? ref::FillRect : FillRect)(x1, y1, x2, y2, color);
        else (reference ? ref::DrawSpan : DrawSpan)(y1, x1, x2, color);
      })) << "round " << round;
    }
  });
}
