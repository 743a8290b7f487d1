// Random primitives with random coordinates, far outside the screen too, at
// every depth: nothing changes outside the clip window (nor beyond the
// screen in video memory), and both granularities give the same pixels.
#include <string.h>

#include <gtest/gtest.h>

#include "svga/raster.h"
#include "svga/shapes.h"
#include "tests/svga/svga_fixture.h"

using namespace svgatest;

namespace {

// Half the draws land on or near the 800 x 600 screen, so that enough primitives leave pixels; the
// other half reach far off it, up to the 16-bit limits, to work the clipping arithmetic.
int16_t Coordinate(Random& random) {
  switch (random.Next() % 4) {
    case 0: return int16_t(random.Next());             // anywhere in 16 bits
    case 1: return int16_t(random.Between(-2000, 2600));
    default: return int16_t(random.Between(-50, 850));
  }
}

// Draws `count` random primitives inside the current clip window.
void DrawRandomPrimitives(Random& random, int count) {
  // Holds a four-byte header and 64 x 64 pixels of up to four bytes. It is static, so a PutImage
  // case draws whatever an earlier capture left behind the header.
  static uint8_t image[4 + 64 * 64 * 4];
  for (int i = 0; i < count; ++i) {
    // Declarators run left to right, so the same seed gives the same coordinates in the same
    // order. All four are drawn even when the chosen primitive uses fewer.
    const int16_t a = Coordinate(random), b = Coordinate(random);
    const int16_t c = Coordinate(random), d = Coordinate(random);
    const int32_t color = TestColor(random.Next());
    switch (random.Next() % 9) {
      case 0: DrawSpan(b, a, c, color); break;
      case 1: FillRect(a, b, c, d, color); break;
      // Setting bit 0 keeps the style from being zero, which would draw nothing.
      case 2: DrawLine(a, b, c, d, color, uint16_t(random.Next() | 1)); break;
      case 3: DrawRect(a, b, c, d, color); break;
      // Zero and negative radii are included and must leave the screen alone.
      case 4: DrawCircle(a, b, int16_t(random.Between(-5, 3000)), color); break;
      case 5: FillCircle(a, b, int16_t(random.Between(-5, 3000)), color); break;
      case 6: {
        char text[20];
        const int length = random.Between(0, 19);
        // Zero is left out because it would end the text early.
        for (int k = 0; k < length; ++k) text[k] = char(random.Between(1, 255));
        text[length] = 0;
        // A colour of -1 makes that part of the glyph transparent, so all four mixes of solid and
        // transparent occur.
        DrawText(a, b, text, random.Next() % 3 ? color : -1, random.Next() % 2 ? color : -1);
        break;
      }
      case 7: {
        // Capture ignores the clip window; the buffer is sized for it.
        const int16_t w = int16_t(random.Between(1, 64)), h = int16_t(random.Between(1, 64));
        // Both corners belong to the image, hence the minus 1.
        GetImage(a, b, int16_t(a + w - 1), int16_t(b + h - 1), image);
        break;
      }
      default: {
        // The header holds width and height minus one, low byte first, so 63 stands for 64 pixels
        // and the image stays within the buffer.
        image[0] = uint8_t(random.Between(0, 63));
        image[1] = 0;
        image[2] = uint8_t(random.Between(0, 63));
        image[3] = 0;
        GraphicsState.ColorKey = random.Next() % 2 ? -1 : int32_t(random.Next() & 0xFF);
        PutImage(a, b, image);
        GraphicsState.ColorKey = -1;
        break;
      }
    }
  }
}

}  // namespace

TEST(SvgaProperty, NothingOutsideTheClipWindow) {
  for (const ScreenFormat& f : ScreenFormats) {
    SCOPED_TRACE(f.name);
    SetTestMode(emu::AdapterProfile::Gran4k, f.mode800);
    Random random{f.mode800 * 31u};
    for (int round = 0; round < 12; ++round) {
      PrefillVideoMemory(round + 5);
      // Taken after the prefill, so that a byte differing later was written by a primitive of this
      // round.
      const auto before = Snapshot();
      SetClipWindow(Coordinate(random), Coordinate(random), Coordinate(random), Coordinate(random));
      // Read back from the state, since this is the window the primitives clip against.
      const int left = GraphicsState.ClipLeft, right = GraphicsState.ClipRight;
      const int top = GraphicsState.ClipTop, bottom = GraphicsState.ClipBottom;
      DrawRandomPrimitives(random, 60);
      const uint8_t* now = emu::VideoMemory();
      const uint32_t pitch = GraphicsState.BytesPerScanLine, size = GraphicsState.BytesPerPixel;
      for (uint32_t i = 0; i < emu::VideoMemorySize(); ++i) {
        if (now[i] == before[i]) continue;
        // Turns a byte index into a pixel: with a pitch of 3200 and 4 bytes a pixel, byte 64,010
        // is row 20, column 2.
        const int y = int(i / pitch), x = int((i % pitch) / size);
        // Right and bottom are exclusive. With an empty window no changed byte can pass.
        ASSERT_TRUE(x >= left && x < right && y >= top && y < bottom)
            << "byte " << i << " (" << x << "," << y << ") outside clip " << left << "," << top << "-" << right
            << "," << bottom << " round " << round;
      }
    }
  }
}

TEST(SvgaProperty, SamePixelsAtBothGranularities) {
  for (const ScreenFormat& f : ScreenFormats) {
    SCOPED_TRACE(f.name);
    std::vector<uint8_t> screens[2];
    for (int g = 0; g < 2; ++g) {
      SetTestMode(Granularities[g].profile, f.mode800);
      PrefillVideoMemory(99);
      // Created anew for each granularity, so both passes replay the same windows and primitives.
      Random random{f.mode800 * 37u};
      for (int round = 0; round < 8; ++round) {
        // No prefill between rounds: 320 primitives pile up on one screen, and a stray pixel stays
        // visible unless a later one covers it.
        SetClipWindow(Coordinate(random), Coordinate(random), Coordinate(random), Coordinate(random));
        DrawRandomPrimitives(random, 40);
      }
      screens[g] = Snapshot();
    }
    EXPECT_TRUE(screens[0] == screens[1]);
  }
}
