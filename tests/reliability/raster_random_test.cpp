// Seeded random operations on the raster primitives at every depth and both
// window granularities: the folded screen CRC must equal the committed
// value, and the two granularities must agree after every operation.
#include <gtest/gtest.h>

#include "tests/reliability/raster_ops.h"
#include "tests/reliability/raster_table.h"

namespace reliability {
namespace {

// Small enough for the sanitizer build; opfind runs the full count.
constexpr uint32_t TestSeed = 1;
constexpr uint32_t TestCount = 10000;

// The first operation after which the two runs show different screens.
long FirstDifference(const RasterRun& a, const RasterRun& b) {
  for (size_t i = 0; i < a.perOperation.size() && i < b.perOperation.size(); ++i)
    if (a.perOperation[i] != b.perOperation[i]) return long(i);
  return -1;
}

class RasterRandom : public ::testing::TestWithParam<int> {};

TEST_P(RasterRandom, MatchesCommittedCrcAtBothGranularities) {
  const ScreenFormat& format = *FindScreenFormat(GetParam());
  const RasterRun wide = RunRasterOperations(format, Granularities[0], TestSeed,
                                             TestCount, true);
  const RasterRun narrow = RunRasterOperations(format, Granularities[1], TestSeed,
                                               TestCount, true);
  const long differs = FirstDifference(wide, narrow);
  EXPECT_EQ(differs, -1) << "64 KB and 4 KB windows differ first after operation "
                         << differs << ": "
                         << DescribeRasterOperation(format, TestSeed, uint32_t(differs));
  EXPECT_EQ(wide.finalCrc, narrow.finalCrc) << "video memory differs after the run";
  // Both must really have switched banks (the screen spans several).
  EXPECT_GT(wide.windowMoves, 100u);
  EXPECT_EQ(narrow.windowMoves, wide.windowMoves);

  uint32_t expected = 0;
  ASSERT_TRUE(FindExpectedCrc(ExpectedCrcFile(), format.bits, TestSeed, TestCount, &expected))
      << "no committed CRC for " << format.name << "; got " << std::hex << wide.finalCrc
      << " (regenerate with: opfind golden --count " << std::dec << TestCount << ")";
  EXPECT_EQ(wide.finalCrc, expected)
      << format.name << ": got " << std::hex << wide.finalCrc << " (find the operation with: "
      << "opfind first --bits " << std::dec << int(format.bits) << " --seed " << TestSeed
      << " --count " << TestCount << " FILE, FILE recorded by opfind record on the old build)";
}

INSTANTIATE_TEST_SUITE_P(Reliability, RasterRandom, ::testing::Values(8, 15, 16, 24, 32),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "bit";
                         });

}  // namespace
}  // namespace reliability
