// Screens to RGB in every pixel format, and PNG files of them.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "frontend/png_file.h"
#include "frontend/screen_image.h"

using frontend::ConvertScreen;
using frontend::RgbImage;

namespace {

// Builds the view of a linear screen. The value-initialised struct leaves bluePosition at 0, so
// blue takes the lowest bits in each direct-colour format. Depth 8 gets memory model 4 and no
// colour fields, since its colours come from a palette.
emu::VideoModeView Mode(uint16_t width, uint16_t height, uint16_t pitch, uint8_t bits) {
  emu::VideoModeView mode{};
  mode.mode = 0x100;
  mode.graphics = true;
  mode.width = width;
  mode.height = height;
  mode.bytesPerScanLine = pitch;
  mode.bitsPerPixel = bits;
  mode.memoryModel = bits == 8 ? 4 : 6;
  switch (bits) {
    case 15: mode.redSize = 5, mode.redPosition = 10, mode.greenSize = 5, mode.greenPosition = 5,
             mode.blueSize = 5; break;
    case 16: mode.redSize = 5, mode.redPosition = 11, mode.greenSize = 6, mode.greenPosition = 5,
             mode.blueSize = 5; break;
    case 24:
    case 32: mode.redSize = 8, mode.redPosition = 16, mode.greenSize = 8, mode.greenPosition = 8,
             mode.blueSize = 8; break;
  }
  return mode;
}

// Pixels are three bytes each with no padding between rows, whatever the source pitch was: (1, 1)
// of a 2-wide image starts at byte 9. The coordinates must lie inside the image.
std::vector<uint8_t> Rgb(const RgbImage& image, unsigned x, unsigned y) {
  const uint8_t* p = image.pixels.data() + (size_t(y) * image.width + x) * 3;
  return {p[0], p[1], p[2]};
}

TEST(FrontendImage, EveryPixelFormatBecomesRgb) {
  using V = std::vector<uint8_t>;
  struct Case {
    uint8_t bits;
    std::vector<uint8_t> pixelBytes;  // one pixel, little-endian as in memory
    V rgb;
  } cases[] = {
      {15, {0xFF, 0x7F}, {255, 255, 255}},
      {15, {0x00, 0x7C}, {255, 0, 0}},
      {15, {0x10, 0x00}, {0, 0, 132}},  // 16 of 31: 10000 -> 10000100
      {16, {0x00, 0xF8}, {255, 0, 0}},
      {16, {0xE0, 0x07}, {0, 255, 0}},
      {16, {0x20, 0x00}, {0, 4, 0}},    // green 1 of 63: 000001 -> 00000100
      {16, {0x1F, 0x00}, {0, 0, 255}},
      {24, {0x11, 0x22, 0x33}, {0x33, 0x22, 0x11}},
      {32, {0x11, 0x22, 0x33, 0xEE}, {0x33, 0x22, 0x11}},  // the top byte is ignored
  };
  for (const Case& c : cases) {
    // A 2 x 2 screen whose rows are padded, pixel (1, 1) set.
    unsigned bpp = c.pixelBytes.size();
    // Three bytes of padding make a converter that ignores the pitch read the wrong place: at 24
    // bits the pitch is 9, so pixel (1, 1) starts at byte 12, not 9.
    uint16_t pitch = uint16_t(2 * bpp + 3);
    std::vector<uint8_t> memory(pitch * 2, 0);
    std::copy(c.pixelBytes.begin(), c.pixelBytes.end(), memory.begin() + pitch + bpp);
    RgbImage image;
    std::string error;
    ASSERT_TRUE(ConvertScreen(Mode(2, 2, pitch, c.bits), memory.data(), memory.size(), nullptr,
                              &image, &error))
        << error;
    // Four pixels of three bytes; the assertion must come before the Rgb calls, which index the
    // buffer unchecked.
    ASSERT_EQ(image.pixels.size(), 12u);
    EXPECT_EQ(Rgb(image, 1, 1), c.rgb) << int(c.bits) << " bits";
    // The left neighbour must stay black, which shows a read that is off by a pixel or strays into
    // it.
    EXPECT_EQ(Rgb(image, 0, 1), V({0, 0, 0}));
  }
}

TEST(FrontendImage, EightBitPixelsGoThroughThePalette) {
  std::vector<uint8_t> palette(768);
  // The products wrap at 256, but 7 is odd, so neighbouring entries always differ and a wrong
  // index or channel shows.
  for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i * 7);
  std::vector<uint8_t> memory = {0, 1, 255, 9};
  RgbImage image;
  std::string error;
  ASSERT_TRUE(ConvertScreen(Mode(2, 2, 2, 8), memory.data(), memory.size(), palette.data(), &image,
                            &error));
  // Pixel (1, 0) holds index 1, so its colour is entries 3 to 5: 21, 28, 35, passed through
  // unscaled.
  EXPECT_EQ(Rgb(image, 1, 0), std::vector<uint8_t>({21, 28, 35}));
  // Index 255 uses the last three palette bytes, which wrap to 235, 242 and 249.
  EXPECT_EQ(Rgb(image, 0, 1), std::vector<uint8_t>({uint8_t(765 * 7), uint8_t(766 * 7),
                                                    uint8_t(767 * 7)}));
}

TEST(FrontendImage, RefusesWhatItCannotShow) {
  std::vector<uint8_t> memory(64);
  RgbImage image;
  std::string error;
  emu::VideoModeView text{};
  text.mode = 3;
  EXPECT_FALSE(ConvertScreen(text, memory.data(), memory.size(), nullptr, &image, &error));
  // Rows that run past video memory, and a pitch shorter than a row.
  EXPECT_FALSE(ConvertScreen(Mode(4, 5, 16, 32), memory.data(), 64, nullptr, &image, &error));
  // Four rows of 16 bytes fill the 64 exactly, so the limit itself is accepted; the fifth row
  // above would need 80.
  EXPECT_TRUE(ConvertScreen(Mode(4, 4, 16, 32), memory.data(), 64, nullptr, &image, &error));
  // Four 32-bit pixels need 16 bytes a row. Two rows of 15 fit in memory, so only the pitch can be
  // at fault.
  EXPECT_FALSE(ConvertScreen(Mode(4, 2, 15, 32), memory.data(), 64, nullptr, &image, &error));
  emu::VideoModeView planar = Mode(4, 2, 4, 8);
  planar.bitsPerPixel = 4;
  planar.memoryModel = 3;
  EXPECT_FALSE(ConvertScreen(planar, memory.data(), 64, nullptr, &image, &error));
}

// A file that cannot be opened gives an empty vector, so assert that the writes succeeded before
// comparing two results.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(FrontendImage, PngHoldsTheImageAndIsTheSameEachTime) {
  RgbImage image;
  image.width = 3;
  image.height = 2;
  // All bytes differ, so swapped channels, pixels or rows cannot go unnoticed.
  image.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  std::string a = testing::TempDir() + "frontend_a.png", b = testing::TempDir() + "frontend_b.png";
  std::string error;
  ASSERT_TRUE(frontend::WritePng(a, image, &error)) << error;
  ASSERT_TRUE(frontend::WritePng(b, image, &error)) << error;
  EXPECT_EQ(ReadBytes(a), ReadBytes(b));

  png_image read{};
  // libpng's simplified API requires the version to be set before the read begins.
  read.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&read, a.c_str()));
  EXPECT_EQ(read.width, 3u);
  EXPECT_EQ(read.height, 2u);
  // Checked before the next line overwrites it: here it is still the format found in the file.
  EXPECT_EQ(read.format, unsigned(PNG_FORMAT_RGB));
  read.format = PNG_FORMAT_RGB;
  // The size follows from the format just requested: 3 x 2 x 3 = 18 bytes.
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(read));
  ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(pixels, image.pixels);

  EXPECT_FALSE(frontend::WritePng("/nonexistent-folder/x.png", image, &error));
  EXPECT_NE(error.find("cannot write /nonexistent-folder/x.png"), std::string::npos);
  std::remove(a.c_str());
  std::remove(b.c_str());
}

}  // namespace
