// Moving screen rows (MoveScreenRows): the screen afterwards holds what a
// capture of the source put down at the destination would leave, in every
// pixel format and window granularity, for moves up and down, overlapping
// or not, inside one window position and across the window's end; moves
// off the screen change nothing.
#include <string.h>

#include <gtest/gtest.h>

#include "svga/raster.h"
#include "svga/shapes.h"
#include "tests/svga/reference.h"
#include "tests/svga/svga_fixture.h"

using namespace svgatest;

namespace {

struct Move {
  const char* what;
  int16_t x1, x2, from, to, rows;
};

// The screen bytes `before` with the move made on them, as a capture of
// the source put down at the destination.
std::vector<uint8_t> Expected(const std::vector<uint8_t>& before, const Move& m) {
  std::vector<uint8_t> after = before;
  const int size = GraphicsState.BytesPerPixel;
  const size_t length = size_t(m.x2 - m.x1 + 1) * size;
  for (int r = 0; r < m.rows; ++r)
    memcpy(after.data() + ScreenOffset(m.x1, m.to + r),
           before.data() + ScreenOffset(m.x1, m.from + r), length);
  return after;
}

}  // namespace

TEST(SvgaScreenMove, RowsLandAsACaptureAndBlitWouldPutThem) {
  const Move moves[] = {
      {"up a list row, 144 rows", 114, 352, 148, 132, 144},
      {"down a list row", 114, 352, 132, 148, 144},
      {"up by 3, overlapping", 0, 799, 40, 37, 60},
      {"down by 5, overlapping", 10, 20, 15, 20, 30},
      {"one row over a bank's end", 300, 700, 20, 300, 1},
      {"one column", 799, 799, 0, 599, 1},
  };
  ForEachScreen([&](const ScreenFormat&, const Granularity&) {
    for (const Move& m : moves) {
      SCOPED_TRACE(m.what);
      PrefillVideoMemory(33);
      const auto before = Snapshot();
      MoveScreenRows(m.x1, m.x2, m.from, m.to, m.rows);
      ASSERT_TRUE(Snapshot() == Expected(before, m));
    }
  });
}

TEST(SvgaScreenMove, MovesNotWhollyOnTheScreenChangeNothing) {
  const Move moves[] = {
      {"past the bottom", 0, 10, 590, 500, 20},
      {"above the top", 0, 10, 10, -5, 8},
      {"past the right edge", 790, 800, 0, 16, 4},
      {"left of the screen", -1, 10, 0, 16, 4},
      {"columns out of order", 20, 10, 0, 16, 4},
      {"no rows", 0, 10, 0, 16, 0},
  };
  ForEachScreen([&](const ScreenFormat&, const Granularity&) {
    for (const Move& m : moves) {
      SCOPED_TRACE(m.what);
      PrefillVideoMemory(34);
      const auto before = Snapshot();
      MoveScreenRows(m.x1, m.x2, m.from, m.to, m.rows);
      ASSERT_TRUE(Snapshot() == before);
    }
  });
}
