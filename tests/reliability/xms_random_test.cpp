// Seeded random screen-area round trips through extended memory, at every
// depth, both window granularities, and with the XMS driver refusing or
// accepting moves of odd length: a rectangle anywhere (partly off the
// screen too) is saved, painted over, and restored under a random clip
// window and now and then a colour key. Afterwards every byte of video
// memory must be what a plain model says: the saved pixels inside the
// clip window and the screen (but not those equal to the key), the paint
// everywhere else it went, the old bytes elsewhere.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "svga/raster.h"
#include "tests/reliability/raster_ops.h"
#include "xms/xms.h"

namespace reliability {
namespace {

constexpr int RoundTrips = 120;

struct Rect {
  int32_t left, top, right, bottom;  // inclusive
  bool Holds(int32_t x, int32_t y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
  }
};

// The screen's bytes; the rest of video memory is checked once at the end.
std::vector<uint8_t> Screen() {
  const uint32_t bytes = uint32_t(GraphicsState.YResolution) * GraphicsState.BytesPerScanLine;
  return std::vector<uint8_t>(emu::VideoMemory(), emu::VideoMemory() + bytes);
}

std::vector<uint8_t> OffScreen() {
  const uint32_t bytes = uint32_t(GraphicsState.YResolution) * GraphicsState.BytesPerScanLine;
  return std::vector<uint8_t>(emu::VideoMemory() + bytes,
                              emu::VideoMemory() + emu::VideoMemorySize());
}

uint32_t PixelAt(const std::vector<uint8_t>& memory, int32_t x, int32_t y) {
  const uint32_t bytes = GraphicsState.BytesPerPixel;
  const uint8_t* p = memory.data() + uint32_t(y) * GraphicsState.BytesPerScanLine + uint32_t(x) * bytes;
  uint32_t value = 0;
  for (uint32_t i = 0; i < bytes; ++i) value |= uint32_t(p[i]) << (8 * i);
  return value;
}

void SetPixelAt(std::vector<uint8_t>& memory, int32_t x, int32_t y, uint32_t value) {
  const uint32_t bytes = GraphicsState.BytesPerPixel;
  uint8_t* p = memory.data() + uint32_t(y) * GraphicsState.BytesPerScanLine + uint32_t(x) * bytes;
  for (uint32_t i = 0; i < bytes; ++i) p[i] = uint8_t(value >> (8 * i));
}

// What the restore must leave: `painted` with the saved pixels of `area`
// put back inside the clip window, except those equal to the key.
std::vector<uint8_t> Expected(const std::vector<uint8_t>& original,
                              const std::vector<uint8_t>& painted, const Rect& area,
                              const Rect& clip, int32_t key) {
  std::vector<uint8_t> expected = painted;
  for (int32_t y = std::max(area.top, clip.top); y <= std::min(area.bottom, clip.bottom); ++y)
    for (int32_t x = std::max(area.left, clip.left); x <= std::min(area.right, clip.right); ++x) {
      const uint32_t saved = PixelAt(original, x, y);
      if (key < 0 || saved != uint32_t(key)) SetPixelAt(expected, x, y, saved);
    }
  return expected;
}

std::string FirstDifference(const std::vector<uint8_t>& want, const std::vector<uint8_t>& got) {
  if (want.size() == got.size() && memcmp(want.data(), got.data(), want.size()) == 0) return "";
  for (size_t i = 0; i < want.size(); ++i)
    if (want[i] != got[i]) {
      std::ostringstream out;
      out << "byte " << i << " (row " << i / GraphicsState.BytesPerScanLine << ", column byte "
          << i % GraphicsState.BytesPerScanLine << ") is " << int(got[i]) << ", not "
          << int(want[i]);
      return out.str();
    }
  return "";
}

class ReliabilityXmsRoundTrip : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(ReliabilityXmsRoundTrip, RestoredAreasMatchTheModel) {
  const ScreenFormat& format = *FindScreenFormat(std::get<0>(GetParam()));
  const Granularity& granularity = Granularities[std::get<1>(GetParam())];
  emu::MachineConfig config;
  config.faults.xmsAcceptOddLength = std::get<2>(GetParam());
  SetRasterMode(format, granularity, config);
  PrefillVideoMemory(7);
  // The layer keeps its driver entry, blocks and directory across machines;
  // this machine is new, so it starts over.
  ResetXms();
  ASSERT_EQ(XmsDetect(), -1);
  const std::vector<uint8_t> offScreen = OffScreen();

  const int32_t width = GraphicsState.XResolution, height = GraphicsState.YResolution;
  const uint32_t bytes = GraphicsState.BytesPerPixel;
  Random random{uint32_t(format.bits) * 131 + uint32_t(std::get<1>(GetParam())) * 7 +
                uint32_t(std::get<2>(GetParam()))};
  for (int trip = 0; trip < RoundTrips; ++trip) {
    const int32_t w = random.Between(1, 300), h = random.Between(1, 90);
    const int32_t x = random.Between(-120, width + 20), y = random.Between(-60, height + 20);
    const Rect area{x, y, x + w - 1, y + h - 1};
    const uint16_t handle = XmsAlloc(uint32_t(w) * uint32_t(h) * bytes);
    ASSERT_NE(handle, 0);
    SetClipWindow(0, 0, int16_t(width), int16_t(height));
    GraphicsState.ColorKey = -1;
    const std::vector<uint8_t> original = Screen();
    // Either corner order names the same rectangle.
    if (random.Chance(50))
      SaveScreenArea(int16_t(area.left), int16_t(area.top), int16_t(area.right),
                     int16_t(area.bottom), handle);
    else
      SaveScreenArea(int16_t(area.left), int16_t(area.top), int16_t(area.left - (w - 1)),
                     int16_t(area.top - (h - 1)), handle);

    FillRect(int16_t(area.left - 3), int16_t(area.top - 3), int16_t(area.right + 3),
             int16_t(area.bottom + 3), int32_t(random.Next() & 0xFFFFFF));
    const std::vector<uint8_t> painted = Screen();

    const int16_t l = int16_t(random.Between(-20, width)), t = int16_t(random.Between(-20, height));
    const int16_t r = int16_t(random.Between(-20, width + 20)), b = int16_t(random.Between(-20, height + 20));
    if (random.Chance(60)) SetClipWindow(0, 0, int16_t(width), int16_t(height));
    else SetClipWindow(l, t, r, b);
    const Rect clip{std::max<int32_t>(GraphicsState.ClipLeft, 0), std::max<int32_t>(GraphicsState.ClipTop, 0),
                    int32_t(GraphicsState.ClipRight) - 1, int32_t(GraphicsState.ClipBottom) - 1};
    int32_t key = -1;
    const int32_t kx = std::max<int32_t>(0, std::min<int32_t>(area.left, width - 1));
    const int32_t ky = std::max<int32_t>(0, std::min<int32_t>(area.top, height - 1));
    if (random.Chance(25)) key = int32_t(PixelAt(original, kx, ky) & 0x7FFFFFFF);
    GraphicsState.ColorKey = key;
    RestoreScreenArea(int16_t(area.left), int16_t(area.top), handle);
    GraphicsState.ColorKey = -1;
    XmsFree(handle);

    const std::vector<uint8_t> expected = Expected(original, painted, area, clip, key);
    const std::string difference = FirstDifference(expected, Screen());
    ASSERT_EQ(difference, "") << "trip " << trip << ": area (" << area.left << "," << area.top
                              << ")-(" << area.right << "," << area.bottom << "), clip ("
                              << clip.left << "," << clip.top << ")-(" << clip.right << ","
                              << clip.bottom << "), key " << key;
  }
  EXPECT_TRUE(OffScreen() == offScreen) << "video memory past the screen changed";
}

INSTANTIATE_TEST_SUITE_P(
    Reliability, ReliabilityXmsRoundTrip,
    ::testing::Combine(::testing::Values(8, 15, 16, 24, 32), ::testing::Values(0, 1),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<int, int, bool>>& info) {
      return std::to_string(std::get<0>(info.param)) + "bit" +
             Granularities[std::get<1>(info.param)].name +
             (std::get<2>(info.param) ? "OddMovesAccepted" : "OddMovesRefused");
    });

}  // namespace
}  // namespace reliability
