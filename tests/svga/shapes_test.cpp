// Clipped pixels, lines, rectangle outlines, circles and discs.
#include <gtest/gtest.h>

#include "svga/raster.h"
#include "svga/shapes.h"
#include "tests/svga/reference.h"
#include "tests/svga/svga_fixture.h"

using namespace svgatest;

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Orders by row, then column. Expected lists follow the direction of the line, so they need
// sorting before they can be compared with the changed pixels.
Pixels Sorted(Pixels p) {
  std::sort(p.begin(), p.end(),
            [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
  return p;
}

// Compares with all zeros, so it works just on a screen that was blank before the drawing; this is
// why the tests set the mode again before each shape. A pixel drawn as zero would not show up.
Pixels Drawn() { return ChangedPixels(std::vector<uint8_t>(emu::VideoMemorySize(), 0)); }

}  // namespace

TEST(SvgaLine, PixelsOfSolidLines) {
  struct Case { int16_t x1, y1, x2, y2; Pixels expected; };
  // A line and its reverse differ where the error term ties: (0,0) to (4,2) passes through (1,1)
  // and (3,2), while the way back passes through (3,1) and (1,0). The start point must therefore
  // not be swapped for convenience.
  const Case cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {0, 0, 5, 5, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {3, 7, 3, 7, {{3, 7}}},
      {10, 5, 10, 9, {{10, 5}, {10, 6}, {10, 7}, {10, 8}, {10, 9}}},
      {12, 3, 8, 3, {{8, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 3}}},
      {0, 4, 2, 0, {{0, 4}, {1, 3}, {1, 2}, {2, 1}, {2, 0}}},
  };
  for (const Granularity& g : Granularities)
    for (const ScreenFormat& f : ScreenFormats) {
      for (const Case& c : cases) {
        SetTestMode(g.profile, f.mode800);
        DrawLine(c.x1, c.y1, c.x2, c.y2, TestColor(3), 0xFFFF);
        EXPECT_EQ(Describe(Drawn()), Describe(Sorted(c.expected)))
            << f.name << " " << g.name << " " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
      }
    }
}

TEST(SvgaLine, DashPattern) {
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  DrawLine(0, 0, 19, 0, 0xFFFFFF, 0xAAAA);
  Pixels odd;
  // 0xAAAA has bit 15 set and every second bit after it, so the first, third and fifth pixels are
  // lit, which are columns 0, 2 and 4.
  for (int x = 0; x < 20; x += 2) odd.push_back({x, 0});
  EXPECT_EQ(Describe(Drawn()), Describe(odd));
  // The second call starts again at bit 15.
  DrawLine(0, 1, 0, 1, 0xFFFFFF, 0x8000);
  // A one-pixel line uses bit 15 alone. Had the first call left the pattern rotated, this one
  // would find a clear bit and draw nothing.
  DrawLine(5, 1, 5, 1, 0xFFFFFF, 0x8000);
  EXPECT_EQ(Pixel(0, 1), 0xFFFFFFu);
  EXPECT_EQ(Pixel(5, 1), 0xFFFFFFu);
  // Bit 15 governs pixels 1 and 17 of a line.
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  DrawLine(0, 0, 40, 0, 0xFFFFFF, 0x8000);
  // The 16 bits repeat over the 41 pixels, so the single set bit comes round at columns 0, 16 and
  // 32.
  EXPECT_EQ(Describe(Drawn()), Describe({{0, 0}, {16, 0}, {32, 0}}));
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  DrawLine(0, 0, 40, 30, 0xFFFFFF, 0);
  EXPECT_TRUE(Drawn().empty());
  // With no bit set the window must not be moved either.
  EXPECT_TRUE(WindowLog().empty());
}

TEST(SvgaLine, ClippedLinesKeepTheirPixelsAndPhase) {
  struct Case { int16_t x1, y1, x2, y2; uint16_t style; };
  // The styles with gaps reveal a line that is cut at the window and restarted there. The last
  // line enters at row 30 after 530 steps; 530 is 33 * 16 + 2, so bit 13 of 0xCCCC applies and
  // that pixel is a gap, whereas a restarted pattern would light it. The third line spans 60,000
  // columns, more than a signed 16-bit difference can hold.
  const Case cases[] = {
      {-50, -20, 300, 200, 0xFFFF}, {250, 10, 10, 250, 0xF0F0},
      {-30000, 100, 30000, 120, 0xFFFF}, {150, -500, 160, 900, 0xCCCC},
  };
  for (const Case& c : cases) {
    SetTestMode(emu::AdapterProfile::Default, 0x115);
    DrawLine(c.x1, c.y1, c.x2, c.y2, 0x00FF00, c.style);
    Pixels inside;
    // The expected pixels come from the unclipped drawing, filtered with the same half-open bounds
    // that are then set as the clip window.
    for (const auto& p : Drawn())
      if (p.first >= 40 && p.first < 200 && p.second >= 30 && p.second < 150) inside.push_back(p);
    SetTestMode(emu::AdapterProfile::Default, 0x115);
    SetClipWindow(40, 30, 200, 150);
    DrawLine(c.x1, c.y1, c.x2, c.y2, 0x00FF00, c.style);
    EXPECT_EQ(Describe(Drawn()), Describe(inside)) << c.x1 << "," << c.y1;
  }
}

TEST(SvgaLine, SteppedAddressesMatchThePerPixelRule) {
  ForEachScreen([](const ScreenFormat& f, const Granularity&) {
    // The seed depends on the mode and the granularity, so each screen gets its own lines, the
    // same on every run.
    Random random{f.mode800 * 17u + GraphicsState.BankShift};
    for (int round = 0; round < 40; ++round) {
      int16_t c[4] = {int16_t(random.Between(-200, 1000)), int16_t(random.Between(-200, 800)),
                      int16_t(random.Between(-200, 1000)), int16_t(random.Between(-200, 800))};
      // Every fourth line vertical and every fourth horizontal, some of them
      // on the clip window's edges (columns 20 and 779, rows 10 and 589) or
      // just outside them.
      const int16_t columns[] = {19, 20, 779, 780}, rows[] = {9, 10, 589, 590};
      // Rounds 1, 9, 17 and 25 take columns 19, 20, 779 and 780 in turn; rounds 5, 13 and so on
      // keep a random column.
      if (round % 4 == 1) c[0] = c[2] = round % 8 == 1 ? columns[round / 8 % 4] : c[0];
      // The same scheme for rows: 2, 10, 18 and 26 take the edge rows, while 6, 14 and so on stay
      // random.
      if (round % 4 == 2) c[1] = c[3] = round % 8 == 2 ? rows[round / 8 % 4] : c[1];
      const uint16_t style = round % 3 ? 0xFFFF : uint16_t(random.Next());
      // The clip window is set inside the callback, so that the library's run and the reference's
      // run both draw with it.
      ASSERT_TRUE(MatchesReference(round + 1, [&](bool reference) {
        SetClipWindow(20, 10, 780, 590);
        (reference ? ref::DrawLine : DrawLine)(c[0], c[1], c[2], c[3], TestColor(round), style);
      })) << "round " << round;
    }
  });
}

TEST(SvgaLine, ScanLineOfZeroBytesKeepsEveryRowAtOneAddress) {
  // A broken mode report: the block paths must not divide by the scan line.
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  // With no bytes per row, the address depends on the column alone: column 5 is byte 20 and column
  // 7 is byte 28, at four bytes a pixel.
  GraphicsState.BytesPerScanLine = 0;
  DrawLine(5, 5, 5, 50, 0x112233, 0xFFFF);
  FillRect(7, 5, 7, 50, 0x445566);
  const uint8_t* m = emu::VideoMemory();
  // Blue lies at the lowest address, so the three bytes are put together from the low end.
  EXPECT_EQ(m[20] | m[21] << 8 | m[22] << 16, 0x112233);
  EXPECT_EQ(m[28] | m[29] << 8 | m[30] << 16, 0x445566);
}

TEST(SvgaPixel, TwentyFourBitPixelAtTheWindowEnd) {
  for (const Granularity& g : Granularities) {
    SetTestMode(g.profile, 0x1B3);
    // At 1920 bytes a row this is 68 * 1920 + 170 * 3. Two bytes lie before the bank boundary and
    // one after it; the next pixel splits the other way, one and two.
    PutClippedPixel(170, 68, 0xA1B2C3);  // blue at 0x1FFFE
    PutClippedPixel(341, 136, 0x0D0E0F);  // blue at 0x3FFFF
    const uint8_t* m = emu::VideoMemory();
    EXPECT_EQ(m[0x1FFFE], 0xC3);
    EXPECT_EQ(m[0x1FFFF], 0xB2);
    EXPECT_EQ(m[0x20000], 0xA1);
    EXPECT_EQ(m[0x3FFFF], 0x0F);
    EXPECT_EQ(m[0x40000], 0x0E);
    EXPECT_EQ(m[0x40001], 0x0D);
    // These three lie just outside the 640 x 480 window, to the left, to the right and below.
    PutClippedPixel(-1, 0, 0xFFFFFF);
    PutClippedPixel(640, 0, 0xFFFFFF);
    PutClippedPixel(0, 480, 0xFFFFFF);
    // Counts pixels, not bytes, so the two split pixels make 2 and the clipped ones add nothing.
    EXPECT_EQ(Drawn().size(), 2u);
  }
}

TEST(SvgaRect, OutlinePixelCounts) {
  struct Case { int16_t x1, y1, x2, y2; size_t count; };
  // Corners are shared by two sides: an 11 x 11 outline has 4 * 11 - 4 = 40 pixels. Flat shapes
  // have no inside, so 11 x 2 gives all 22.
  const Case cases[] = {
      {10, 10, 20, 20, 40}, {20, 20, 10, 10, 40}, {20, 10, 10, 20, 40},
      {10, 10, 10, 20, 11}, {10, 10, 20, 10, 11}, {10, 10, 20, 11, 22},
      {5, 5, 5, 5, 1},
  };
  for (const ScreenFormat& f : ScreenFormats) {
    Pixels reference;
    for (const Case& c : cases) {
      SetTestMode(emu::AdapterProfile::Default, f.mode800);
      DrawRect(c.x1, c.y1, c.x2, c.y2, TestColor(4));
      const Pixels drawn = Drawn();
      EXPECT_EQ(drawn.size(), c.count) << f.name << " " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
      // Each pixel on the outline of the sorted rectangle.
      const int l = std::min(c.x1, c.x2), r = std::max(c.x1, c.x2);
      const int t = std::min(c.y1, c.y2), b = std::max(c.y1, c.y2);
      for (const auto& p : drawn)
        EXPECT_TRUE(p.first == l || p.first == r || p.second == t || p.second == b);
    }
  }
  // Clipped: only the part inside is drawn.
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  SetClipWindow(15, 0, 800, 600);
  DrawRect(10, 10, 20, 20, 0xFFFFFF);
  // Top and bottom keep columns 15 to 20, six pixels each; the right side adds rows 11 to 19, and
  // the left side at column 10 is cut away.
  EXPECT_EQ(Drawn().size(), 6u + 6u + 9u);
}

namespace {

struct DiscRow { int y, left, right; };

// Reduces a drawing to the outermost columns of each row. The pixels must come sorted by row, or
// one row would be split into several entries. Holes between the ends do not show, so solidity has
// to be checked separately.
std::vector<DiscRow> RowsOf(const Pixels& drawn) {
  std::vector<DiscRow> rows;
  for (const auto& p : drawn) {
    if (rows.empty() || rows.back().y != p.second) rows.push_back({p.second, p.first, p.first});
    rows.back().right = std::max(rows.back().right, p.first);
    rows.back().left = std::min(rows.back().left, p.first);
  }
  return rows;
}

}  // namespace

TEST(SvgaCircle, OutlinesAndDiscs) {
  struct Case { int16_t r; size_t outline; std::vector<int> halfWidths; };
  // Half widths run from the top row to the bottom one, 2r + 1 in all. For r = 1 each of the three
  // rows reaches one column to either side, and the outline is the 3 x 3 block without its centre,
  // 8 pixels.
  const Case cases[] = {
      {1, 8, {1, 1, 1}},
      {2, 12, {1, 2, 2, 2, 1}},
      {5, 32, {2, 4, 4, 5, 5, 5, 5, 5, 4, 4, 2}},
      {10, 60, {3, 5, 7, 8, 8, 9, 9, 10, 10, 10, 10, 10, 10, 10, 9, 9, 8, 8, 7, 5, 3}},
  };
  const int cx = 100, cy = 100;
  // These three depths stand for pixels of one, three and four bytes.
  for (const ScreenFormat& f : {ScreenFormats[0], ScreenFormats[3], ScreenFormats[4]})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.name) + " r=" + std::to_string(c.r));
      SetTestMode(emu::AdapterProfile::Default, f.mode800);
      DrawCircle(cx, cy, c.r, TestColor(1));
      const Pixels outline = Drawn();
      EXPECT_EQ(outline.size(), c.outline);
      for (const auto& p : outline) {  // symmetric about both axes
        // Reflects through the centre lines: with the centre at 100, column 95 must have its
        // partner at 105.
        const std::pair<int, int> mirrors[] = {{2 * cx - p.first, p.second}, {p.first, 2 * cy - p.second}};
        for (const auto& m : mirrors)
          EXPECT_NE(std::find(outline.begin(), outline.end(), m), outline.end()) << p.first << "," << p.second;
      }
      // A blank screen again, so that the outline cannot hide pixels the disc fails to draw.
      SetTestMode(emu::AdapterProfile::Default, f.mode800);
      FillCircle(cx, cy, c.r, TestColor(2));
      const std::vector<DiscRow> rows = RowsOf(Drawn());
      ASSERT_EQ(rows.size(), c.halfWidths.size());
      const std::vector<DiscRow> outlineRows = RowsOf(outline);
      for (size_t i = 0; i < rows.size(); ++i) {
        // Rows must follow one another without a gap, starting r rows above the centre.
        EXPECT_EQ(rows[i].y, cy - c.r + int(i));
        EXPECT_EQ(rows[i].left, cx - c.halfWidths[i]) << "row " << i;
        EXPECT_EQ(rows[i].right, cx + c.halfWidths[i]) << "row " << i;
        // The disc's row ends are the outline's pixels on that row.
        EXPECT_EQ(rows[i].left, outlineRows[i].left) << "row " << i;
        EXPECT_EQ(rows[i].right, outlineRows[i].right) << "row " << i;
      }
    }
}

TEST(SvgaCircle, DiscsAreSolidAndOutlinesRingsForEveryRadius) {
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  for (int16_t r = 1; r <= 120; ++r) {
    SetTestMode(emu::AdapterProfile::Default, 0x115);
    FillCircle(300, 300, r, 0xFFFFFF);
    const auto rows = RowsOf(Drawn());
    ASSERT_EQ(rows.size(), size_t(2 * r + 1)) << r;
    size_t area = 0;
    for (const auto& row : rows) {
      // Ends equally far from column 300 add up to 600.
      ASSERT_EQ(row.left + row.right, 600) << r;
      area += row.right - row.left + 1;
    }
    // The rows' widths are taken from their ends alone, so a hole would make the pixel count
    // smaller than the area.
    EXPECT_EQ(Drawn().size(), area) << r;  // no holes inside the rows
    SetTestMode(emu::AdapterProfile::Default, 0x115);
    DrawCircle(300, 300, r, 0xFFFFFF);
    // Every outline pixel lies within half a pixel or so of the true circle.
    for (const auto& p : Drawn()) {
      const int dx = p.first - 300, dy = p.second - 300;
      const int d2 = dx * dx + dy * dy;
      // The bound is (r + 1)² - r², compared as squares to avoid roots. For r = 5 the pixel (4,4)
      // gives 32 - 25 = 7, within 11.
      EXPECT_LE(std::abs(d2 - r * r), 2 * r + 1) << r << " " << dx << "," << dy;
    }
  }
  for (int16_t r : {0, -1, -300}) {
    SetTestMode(emu::AdapterProfile::Default, 0x115);
    DrawCircle(300, 300, r, 0xFFFFFF);
    FillCircle(300, 300, r, 0xFFFFFF);
    EXPECT_TRUE(Drawn().empty()) << r;
  }
}

TEST(SvgaCircle, DiscSpansMatchThePerPixelRule) {
  ForEachScreen([](const ScreenFormat& f, const Granularity&) {
    Random random{f.mode800 * 23u + GraphicsState.BankShift};
    for (int round = 0; round < 30; ++round) {
      // Inside the clip window (the block path) two times in three, else
      // cut by it; radii up to 60 cross several banks at every depth.
      const int16_t r = int16_t(random.Between(1, 60));
      const bool inside = round % 3 != 0;
      // Keeps cx - r and cx + r within columns 20 to 779: a radius of 60 allows centres from 80 to
      // 719.
      const int16_t cx = int16_t(inside ? random.Between(20 + r, 779 - r) : random.Between(-40, 840));
      const int16_t cy = int16_t(inside ? random.Between(10 + r, 589 - r) : random.Between(-40, 640));
      ASSERT_TRUE(MatchesReference(round + 1, [&](bool reference) {
        SetClipWindow(20, 10, 780, 590);
        (reference ? ref::FillCircle : FillCircle)(cx, cy, r, TestColor(round));
      })) << "round " << round << " disc " << cx << "," << cy << " r " << r;
    }
  });
}

TEST(SvgaCircle, CentredOnTheClipEdgeDrawsTheInsideHalf) {
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  DrawCircle(200, 100, 10, 0xFFFFFF);
  Pixels right;
  // Column 200 is the first one inside the window, so the centre column counts as part of the
  // right half.
  for (const auto& p : Drawn()) if (p.first >= 200) right.push_back(p);
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  SetClipWindow(200, 0, 800, 600);
  DrawCircle(200, 100, 10, 0xFFFFFF);
  EXPECT_EQ(Describe(Drawn()), Describe(right));
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  SetClipWindow(200, 0, 800, 600);
  FillCircle(200, 100, 10, 0xFFFFFF);
  const auto rows = RowsOf(Drawn());
  ASSERT_EQ(rows.size(), 21u);
  // Every row of the disc covers the centre column, so once clipped they all begin at the window's
  // edge.
  for (const auto& row : rows) EXPECT_EQ(row.left, 200);
}
