// Image capture and blit.
#include <string.h>

#include <gtest/gtest.h>

#include "svga/raster.h"
#include "svga/shapes.h"
#include "tests/svga/reference.h"
#include "tests/svga/svga_fixture.h"

using namespace svgatest;

namespace {

uint16_t Word(const std::vector<uint8_t>& b, int at) { return uint16_t(b[at] | b[at + 1] << 8); }

// Buffer pixel (column, row) of a w-pixel-wide image.
const uint8_t* BufferPixel(const std::vector<uint8_t>& b, int w, int column, int row) {
  return b.data() + 4 + (row * w + column) * GraphicsState.BytesPerPixel;
}

}  // namespace

TEST(SvgaImage, RoundTripRestoresTheArea) {
  ForEachScreen([](const ScreenFormat&, const Granularity&) {
    PrefillVideoMemory(21);
    // Rows 15-30 at 32 bits include row 20, which crosses into bank 1.
    for (const int x : {10, 376}) {
      std::vector<uint8_t> a(ImageSize(16, 16)), b(ImageSize(16, 16));
      GetImage(int16_t(x), 15, int16_t(x + 15), 30, a.data());
      GetImage(int16_t(x + 15), 30, int16_t(x), 15, b.data());
      EXPECT_TRUE(a == b) << "corner order";
      EXPECT_EQ(Word(a, 0), 15);
      EXPECT_EQ(Word(a, 2), 15);
      const auto saved = Snapshot();
      FillRect(0, 0, 799, 599, TestColor(1));
      PutImage(int16_t(x), 15, a.data());
      for (int y = 15; y <= 30; ++y)
        for (int px = x; px < x + 16; ++px)
          ASSERT_EQ(memcmp(PixelBytes(px, y), saved.data() + ScreenOffset(px, y), GraphicsState.BytesPerPixel), 0)
              << px << "," << y;
      EXPECT_EQ(Pixel(x - 1, 15), ToNativePixel(TestColor(1)));
      EXPECT_EQ(Pixel(x + 16, 30), ToNativePixel(TestColor(1)));
      PrefillVideoMemory(21);
    }
  });
}

TEST(SvgaImage, CaptureClippedToTheScreen) {
  for (const ScreenFormat& f : {ScreenFormats[0], ScreenFormats[3], ScreenFormats[4]}) {
    SCOPED_TRACE(f.name);
    SetTestMode(emu::AdapterProfile::Default, f.mode800);
    PrefillVideoMemory(8);
    const int size = GraphicsState.BytesPerPixel;
    // Right edge: the left 8 columns are captured, the right 8 kept.
    std::vector<uint8_t> right(ImageSize(16, 16), 0xEE);
    GetImage(792, 0, 807, 15, right.data());
    EXPECT_EQ(Word(right, 0), 15);
    EXPECT_EQ(Word(right, 2), 15);
    for (int row = 0; row < 16; ++row)
      for (int column = 0; column < 16; ++column) {
        const uint8_t* p = BufferPixel(right, 16, column, row);
        if (column < 8)
          ASSERT_EQ(memcmp(p, PixelBytes(792 + column, row), size), 0) << column << "," << row;
        else
          for (int b = 0; b < size; ++b) ASSERT_EQ(p[b], 0xEE) << column << "," << row;
      }
    // Put back at the same place: the visible 8 columns, nothing beyond.
    const auto before = Snapshot();
    FillRect(792, 0, 799, 15, 0);
    PutImage(792, 0, right.data());
    EXPECT_TRUE(Snapshot() == before);
    // Left edge: buffer columns 0-3 untouched, 4-15 = screen 0-11.
    std::vector<uint8_t> left(ImageSize(16, 16), 0xEE);
    GetImage(-4, 0, 11, 15, left.data());
    EXPECT_EQ(Word(left, 0), 15);
    for (int row = 0; row < 16; ++row)
      for (int column = 0; column < 16; ++column) {
        const uint8_t* p = BufferPixel(left, 16, column, row);
        if (column >= 4)
          ASSERT_EQ(memcmp(p, PixelBytes(column - 4, row), size), 0) << column << "," << row;
        else
          for (int b = 0; b < size; ++b) ASSERT_EQ(p[b], 0xEE);
      }
    // Rows above and below the screen keep their buffer contents.
    std::vector<uint8_t> tall(ImageSize(2, 4), 0xEE);
    GetImage(0, -2, 1, 1, tall.data());
    for (int b = 0; b < 4 * size; ++b) ASSERT_EQ(tall[4 + b], 0xEE);
    EXPECT_EQ(memcmp(BufferPixel(tall, 2, 0, 2), PixelBytes(0, 0), size), 0);
    // Wholly left of or above the screen: not even the header is written.
    for (const auto& corners : {std::vector<int16_t>{-20, 0, -1, 5}, std::vector<int16_t>{0, -9, 5, -1}}) {
      std::vector<uint8_t> untouched(ImageSize(20, 10), 0xEE);
      GetImage(corners[0], corners[1], corners[2], corners[3], untouched.data());
      EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](uint8_t v) { return v == 0xEE; }));
    }
    // Wholly right of the screen: the header only.
    std::vector<uint8_t> beyond(ImageSize(4, 4), 0xEE);
    GetImage(900, 0, 903, 3, beyond.data());
    EXPECT_EQ(Word(beyond, 0), 3);
    EXPECT_TRUE(std::all_of(beyond.begin() + 4, beyond.end(), [](uint8_t v) { return v == 0xEE; }));
  }
}

TEST(SvgaImage, ColourKeySkipsExactlyItsPixels) {
  struct Case { uint16_t mode; int32_t key; };
  const Case cases[] = {{0x115, 0xFF}, {0x1B4, 0xFF}, {0x114, 0xFF}, {0x103, 0xFF}, {0x115, -1}};
  for (const Case& c : cases) {
    SetTestMode(emu::AdapterProfile::Default, c.mode);
    const int size = GraphicsState.BytesPerPixel;
    std::vector<uint8_t> image(ImageSize(16, 16));
    image[0] = 15; image[2] = 15;
    for (int i = 0; i < 256; ++i) {
      const uint32_t value = (i % 3 == 0) ? 0xFF : uint32_t(0x010203 * (i + 1)) & (size == 4 ? 0xFFFFFFFF : (1u << (8 * size)) - 1);
      for (int b = 0; b < size; ++b) image[4 + i * size + b] = uint8_t(value >> (8 * b));
    }
    PrefillVideoMemory(4);
    const auto before = Snapshot();
    GraphicsState.ColorKey = c.key;
    PutImage(380, 12, image.data());  // rows 12-27 at 32 bits cross into bank 1
    for (int i = 0; i < 256; ++i) {
      const int x = 380 + i % 16, y = 12 + i / 16;
      const bool keyed = c.key >= 0 && i % 3 == 0;
      const uint8_t* expected = keyed ? before.data() + ScreenOffset(x, y) : &image[4 + i * size];
      ASSERT_EQ(memcmp(PixelBytes(x, y), expected, size), 0) << c.mode << " pixel " << i;
    }
  }
}

TEST(SvgaImage, BlitClippedAtTheLeftKeepsTheAlignment) {
  for (const ScreenFormat& f : ScreenFormats) {
    SCOPED_TRACE(f.name);
    SetTestMode(emu::AdapterProfile::Default, f.mode800);
    PrefillVideoMemory(2);
    std::vector<uint8_t> image(ImageSize(16, 16));
    GetImage(200, 200, 215, 215, image.data());
    SetTestMode(emu::AdapterProfile::Default, f.mode800);
    SetClipWindow(105, 53, 800, 600);
    PutImage(100, 50, image.data());
    for (int row = 0; row < 16; ++row)
      for (int column = 0; column < 16; ++column) {
        const int x = 100 + column, y = 50 + row;
        if (x < 105 || y < 53)
          ASSERT_EQ(Pixel(x, y), 0u);
        else
          ASSERT_EQ(memcmp(PixelBytes(x, y), BufferPixel(image, 16, column, row), GraphicsState.BytesPerPixel), 0)
              << column << "," << row;
      }
  }
}

TEST(SvgaImage, ImageSizeAndArrayForms) {
  SetTestMode(emu::AdapterProfile::Default, 0x115);
  EXPECT_EQ(ImageSize(16, 16), 4u + 1024u);
  EXPECT_EQ(ImageSize(0, 5), 4u);
  EXPECT_EQ(ImageSize(100, 20000), 4u + 8000000u);  // no 16-bit wrap of h x 4
  EXPECT_EQ(ImageSize(65535, 65535), 0xFFFFFFFFu);  // saturates
  SetTestMode(emu::AdapterProfile::Default, 0x1B4);
  EXPECT_EQ(ImageSize(3, 5), 4u + 45u);
  PrefillVideoMemory(6);
  int16_t array[2 + 8 * 8 * 3 / 2];
  std::vector<uint8_t> bytes(ImageSize(8, 8));
  GetImage(30, 30, 37, 37, array);
  GetImage(30, 30, 37, 37, bytes.data());
  EXPECT_EQ(memcmp(array, bytes.data(), bytes.size()), 0);
  FillRect(30, 30, 37, 37, 0);
  PutImage(30, 30, array);
  std::vector<uint8_t> again(bytes.size());
  GetImage(30, 30, 37, 37, again.data());
  EXPECT_TRUE(again == bytes);
}

// Random capture and blit rectangles, many crossing bank ends, with and
// without a key, at every depth and granularity: the block copies match
// the per-pixel rule in bytes and window moves.
TEST(SvgaImage, BlockCopiesMatchThePerPixelRule) {
  ForEachScreen([](const ScreenFormat& f, const Granularity&) {
    Random random{f.mode800 * 19u + GraphicsState.BankShift};
    for (int round = 0; round < 40; ++round) {
      const int16_t x1 = int16_t(random.Between(-40, 820)), y1 = int16_t(random.Between(-40, 620));
      // Every fourth image is 16 x 16, the cursor's size, which has a row
      // loop of its own at 32 bits.
      const bool cursorSize = round % 4 == 1;
      const int16_t x2 = int16_t(x1 + (cursorSize ? 15 : random.Between(-40, 40)));
      const int16_t y2 = int16_t(y1 + (cursorSize ? 15 : random.Between(-40, 40)));
      int16_t px = int16_t(random.Between(-40, 820)), py = int16_t(random.Between(-40, 620));
      // At 32 bits row 61 of this one crosses the end of bank 2 at column 352,
      // after six rows wholly inside that bank.
      if (round == 1) { px = 345; py = 55; }
      const int32_t key = round % 2 ? -1 : int32_t(random.Next() & 0x3);
      const uint32_t size = ImageSize(uint16_t(std::abs(x2 - x1) + 1), uint16_t(std::abs(y2 - y1) + 1));
      std::vector<uint8_t> image[2];  // the library's capture, the reference's
      ASSERT_TRUE(MatchesReference(round + 1, [&](bool reference) {
        std::vector<uint8_t>& captured = image[reference];
        captured.assign(size, 0xEE);
        // The header of the rectangle, for captures that write none.
        captured[0] = uint8_t(std::abs(x2 - x1));
        captured[1] = 0;
        captured[2] = uint8_t(std::abs(y2 - y1));
        captured[3] = 0;
        SetClipWindow(0, 0, 800, 600);
        (reference ? ref::GetImage : static_cast<void (*)(int16_t, int16_t, int16_t, int16_t, uint8_t*)>(GetImage))(
            x1, y1, x2, y2, captured.data());
        // Random memory seldom equals the key: make every third pixel it.
        const uint32_t bytes = GraphicsState.BytesPerPixel;
        for (uint32_t i = 4; i + bytes <= size; i += 3 * bytes)
          for (uint32_t b = 0; b < bytes; ++b) captured[i + b] = uint8_t(uint32_t(key) >> (8 * b));
        SetClipWindow(30, 20, 770, 580);
        GraphicsState.ColorKey = key;
        (reference ? ref::PutImage : static_cast<void (*)(int16_t, int16_t, const uint8_t*)>(PutImage))(
            px, py, captured.data());
      })) << "round " << round;
      ASSERT_TRUE(image[0] == image[1]) << "round " << round;
    }
  });
}
