// The raster library built for 32 bits alone (SVGAWIN_PIXEL_FORMATS=32, as
// a DOS program that draws only at 32 bits builds it): the other pixel
// types are ignored like unknown codes, and with the other sizes' paths
// folded away it still draws every 32-bit screen byte for byte and window
// move for window move as the per-pixel reference.
#include <gtest/gtest.h>

#include "svga/raster.h"
#include "svga/shapes.h"
#include "tests/svga/reference.h"
#include "tests/svga/svga_fixture.h"

using namespace svgatest;

static_assert(OnlyPixelSize == 4, "built with 32 bits alone");

TEST(SvgaOnly32, OtherPixelTypesChangeNothing) {
  ResetRaster();
  EXPECT_EQ(GraphicsState.BytesPerPixel, 4);  // the one size built, from the start
  EXPECT_EQ(GraphicsState.PixelShift, 2);
  for (uint16_t code : {0, 1, 2, 4, 5}) {
    SetPixelType(code);
    EXPECT_EQ(GraphicsState.BytesPerPixel, 4) << code;
    EXPECT_EQ(GraphicsState.PixelShift, 2) << code;
  }
}

TEST(SvgaOnly32, DrawsAsTheReference) {
  static uint8_t image[4 + 48 * 40 * 4];
  for (const Granularity& g : Granularities) {
    SCOPED_TRACE(g.name);
    SetTestMode(g.profile, 0x115);
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      EXPECT_TRUE(MatchesReference(seed, [&](bool reference) {
        Random random{seed * 7919u};
        for (uint8_t& byte : image) byte = uint8_t(random.Next());  // both runs alike
        image[0] = 47, image[1] = 0, image[2] = 39, image[3] = 0;
        for (int i = 0; i < 40; ++i) {
          const int16_t x = int16_t(random.Between(-40, 840)), y = int16_t(random.Between(-40, 640));
          const int16_t x2 = int16_t(x + random.Between(-300, 300));
          const int16_t y2 = int16_t(y + random.Between(-200, 200));
          const int32_t color = TestColor(random.Next());
          if (i % 8 == 0)
            SetClipWindow(int16_t(random.Between(0, 300)), int16_t(random.Between(0, 200)),
                          int16_t(random.Between(400, 800)), int16_t(random.Between(300, 600)));
          switch (random.Next() % 7) {
            case 0: reference ? ref::FillRect(x, y, x2, y2, color) : FillRect(x, y, x2, y2, color); break;
            case 1: {
              const uint16_t style = random.Next() % 2 ? 0xFFFF : uint16_t(random.Next() | 1);
              reference ? ref::DrawLine(x, y, x2, y2, color, style) : DrawLine(x, y, x2, y2, color, style);
              break;
            }
            case 2: {
              const int16_t r = int16_t(random.Between(1, 60));
              reference ? ref::FillCircle(x, y, r, color) : FillCircle(x, y, r, color);
              break;
            }
            case 3: {
              const int32_t back = random.Next() % 3 ? TestColor(random.Next()) : -1;
              reference ? ref::DrawText(x, y, "Only32 text", color, back)
                        : DrawText(x, y, "Only32 text", color, back);
              break;
            }
            case 4: reference ? ref::DrawSpan(y, x, x2, color) : DrawSpan(y, x, x2, color); break;
            case 5: reference ? ref::GetImage(x, y, int16_t(x + 47), int16_t(y + 39), image)
                              : GetImage(x, y, int16_t(x + 47), int16_t(y + 39), image);
              break;
            default:
              GraphicsState.ColorKey = random.Next() % 2 ? -1 : int32_t(ToNativePixel(color));
              reference ? ref::PutImage(x, y, image) : PutImage(x, y, image);
              GraphicsState.ColorKey = -1;
              break;
          }
        }
      })) << "seed " << seed;
    }
  }
}
