// The mouse layer and the software cursor, seen on the emulated screen.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <vector>

#include "mouse/mouse.h"
#include "pc/emu/machine.h"
#include "pc/platform.h"
#include "svga/raster.h"
#include "vesa/vesa.h"

namespace {

// The built-in arrow: '#' black, 'o' white, '.' transparent.
const char* const Arrow[16] = {
    "##..............", "#o#.............", "#oo#............", "#ooo#...........",
    "#oooo#..........", "#ooooo#.........", "#oooooo#........", "#ooooooo#.......",
    "#oooooooo#......", "#oooo#####......", "#oo#oo#.........", "#o#.#oo#........",
    "##..#oo#........", ".....#oo#.......", ".....#oo#.......", "......###.......",
};

// White and black are pixel values as they lie in video memory, lowest byte first, so at 8 bits
// they are palette indexes.
struct Format {
  const char* what;
  int16_t width, height, bits;
  uint32_t white, black;
};

// Most tests here follow one order: Enter, MoveMouseTo, Snapshot of the bare screen, ShowCursor, a
// comparison with WithArrowAt, HideCursor, and a comparison with the bare snapshot. The last step
// proves that the saved background went back byte for byte.
class MouseCursor : public ::testing::Test {
 protected:
  void SetUp() override { Enter({"800x600x32", 800, 600, 32, 0xFFFFFF, 0}); }

  // Sets the mode and paints a background of distinct pixels.
  void Enter(const Format& format, uint32_t background = 0xFFFFFFFF) {
    emu::ResetMachine();
    ResetMouse();
    SetVesaMode(format.width, format.height, format.bits);
    this->format = format;
    // Read only after SetVesaMode, which fills in GraphicsState. Frame painting, snapshots and
    // expected pictures all depend on these two values.
    b = GraphicsState.BytesPerPixel;
    pitch = GraphicsState.BytesPerScanLine;
    uint8_t* frame = Frame();
    const uint32_t size = uint32_t(pitch) * format.height;
    // The default 0xFFFFFFFF selects the pattern: byte 0 is 0x31, byte 1 is 0x38, byte 512 is
    // 0x32, so background put back at a wrong offset shows up. Any other value is repeated as a
    // pixel, lowest byte first.
    for (uint32_t i = 0; i < size; ++i) {
      frame[i] = background == 0xFFFFFFFF ? uint8_t(i * 7 + (i >> 9) + 0x31)
                                          : uint8_t(background >> (8 * (i % b)));
    }
  }

  // Casting const away lets Enter paint the frame as one linear block, with no window moves.
  static uint8_t* Frame() { return const_cast<uint8_t*>(emu::VideoMemory()); }
  std::vector<uint8_t> Snapshot() const {
    return std::vector<uint8_t>(Frame(), Frame() + uint32_t(pitch) * format.height);
  }

  // Leaves a cursor already on screen where it was drawn; redrawing takes MoveCursor or
  // SetMousePosition.
  void MoveMouseTo(int32_t x, int32_t y) {
    emu::InjectMouseMotion(x, y);
    WaitForInput();
  }

  // The screen `before` with the arrow drawn at (x, y), clipped to the
  // screen.
  std::vector<uint8_t> WithArrowAt(const std::vector<uint8_t>& before, int x, int y) const {
    std::vector<uint8_t> out = before;
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 16; ++c) {
        const char cell = Arrow[r][c];
        if (cell == '.') continue;
        const int sx = x + c, sy = y + r;
        if (sx < 0 || sy < 0 || sx >= format.width || sy >= format.height) continue;
        const uint32_t value = cell == 'o' ? format.white : format.black;
        // At 32 bits the fourth byte is written too, as 0, so the cursor must replace all four
        // bytes of an opaque pixel.
        for (uint16_t i = 0; i < b; ++i)
          out[uint32_t(sy) * pitch + uint32_t(sx) * b + i] = uint8_t(value >> (8 * i));
      }
    return out;
  }

  Format format{};
  uint16_t b = 0, pitch = 0;
};

TEST_F(MouseCursor, TheArrowInEveryPixelFormat) {
  // At 15 bits white is expected as 0xFFFF, with the unused top bit set as well.
  const Format formats[] = {
      {"8 bits", 640, 480, 8, 0x0F, 0x00},
      {"15 bits", 640, 480, 15, 0xFFFF, 0x0000},
      {"16 bits", 640, 480, 16, 0xFFFF, 0x0000},
      {"24 bits", 640, 480, 24, 0xFFFFFF, 0x000000},
      {"32 bits", 640, 480, 32, 0xFFFFFF, 0x000000},
  };
  for (const Format& f : formats) {
    SCOPED_TRACE(f.what);
    Enter(f);
    // Row 102 holds the end of bank 0 at 8 bits, row 34 at 24 bits.
    MoveMouseTo(200, 95);
    // On a screen 640 wide, pixel 65,536 is (256, 102), so a bank ends there at every whole number
    // of bytes per pixel. The arrow covers rows 95 to 110: rows up to 102 lie before that
    // boundary, the others after it.
    const std::vector<uint8_t> before = Snapshot();
    ShowCursor();
    EXPECT_EQ(CursorShown, 1);
    EXPECT_EQ(Snapshot(), WithArrowAt(before, 200, 95));
    HideCursor();
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(MouseCursor, ShowTwiceThenHideOnceRestoresTheScreen) {
  MoveMouseTo(100, 100);
  const std::vector<uint8_t> before = Snapshot();
  ShowCursor();
  MoveMouseTo(300, 200);  // the second show only refreshes the position
  ShowCursor();
  EXPECT_EQ(GetMouseX(), 300);
  EXPECT_EQ(Snapshot(), WithArrowAt(before, 100, 100));
  // One hide undoes both shows, so CursorShown is no nesting count. Had the second show saved the
  // background again, arrow pixels could come back here.
  HideCursor();
  EXPECT_EQ(CursorShown, 0);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(MouseCursor, MoveCursorFollowsOnlyAShownCursor) {
  MoveMouseTo(100, 100);
  const std::vector<uint8_t> before = Snapshot();
  ShowCursor();
  MoveMouseTo(110, 103);  // overlapping the old place
  // The two 16 x 16 squares share 6 columns and 13 rows. The old background must go back before
  // the new one is saved, or parts of the old arrow would remain after HideCursor.
  MoveCursor();
  EXPECT_EQ(CursorX, 110);
  EXPECT_EQ(CursorY, 103);
  EXPECT_EQ(Snapshot(), WithArrowAt(before, 110, 103));
  HideCursor();
  EXPECT_EQ(Snapshot(), before);

  MoveMouseTo(400, 400);
  // With the cursor hidden, neither the drawn position nor the screen may change, though the mouse
  // is now at (400, 400).
  MoveCursor();
  EXPECT_EQ(CursorX, 110);
  EXPECT_EQ(CursorY, 103);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(MouseCursor, ClippedAtTheEdgesOfTheScreen) {
  struct Case {
    const char* what;
    int16_t x, y;
  } cases[] = {
      {"right edge: eight columns", 800 - 8, 300},
      {"bottom edge", 300, 600 - 5},
      {"bottom right corner", 795, 590},
      {"one past the last pixel: nothing", 800, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoveMouseTo(c.x, c.y);
    // Stops the case if the driver limited the position, since the expected picture would then be
    // built for the wrong place.
    ASSERT_EQ(GetMouseX(), c.x);
    ASSERT_EQ(GetMouseY(), c.y);
    const std::vector<uint8_t> before = Snapshot();
    ShowCursor();
    EXPECT_EQ(Snapshot(), WithArrowAt(before, c.x, c.y));
    HideCursor();
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(MouseCursor, PureBlueIsTheKeyAt32Bits) {
  // Under the opaque pixels a pure blue screen is covered as any other.
  Enter({"32 bits on blue", 800, 600, 32, 0xFFFFFF, 0}, 0x0000FF);
  MoveMouseTo(50, 60);
  const std::vector<uint8_t> blue = Snapshot();
  ShowCursor();
  EXPECT_EQ(Snapshot(), WithArrowAt(blue, 50, 60));
  HideCursor();  // the background goes back with no key: blue included
  EXPECT_EQ(Snapshot(), blue);

  // A picture of pure blue with one white pixel: only that one is drawn.
  std::vector<uint32_t> picture(256, 0x0000FF);
  // Index 17 is row 1, column 1 of the 16 x 16 picture, which lands on screen pixel (51, 61) for a
  // cursor at (50, 60).
  picture[17] = 0xFFFFFF;
  Enter({"32 bits", 800, 600, 32, 0xFFFFFF, 0});
  MoveMouseTo(50, 60);
  ShowCursor();
  HideCursor();
  const std::vector<uint8_t> before = Snapshot();
  SetCursorShape(RealAddressOf(picture.data(), 1024));
  // Nothing has called ShowCursor since the hide, so SetCursorShape itself puts the cursor on
  // screen.
  EXPECT_EQ(CursorShown, 1);
  std::vector<uint8_t> expected = before;
  memset(&expected[61 * pitch + 51 * 4], 0xFF, 3);
  expected[61 * pitch + 51 * 4 + 3] = 0;
  EXPECT_EQ(Snapshot(), expected);
  HideCursor();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(MouseCursor, AModeChangeBringsBackTheArrowInTheNewFormat) {
  std::vector<uint32_t> picture(256, 0xFFFFFF);
  MoveMouseTo(20, 20);
  ShowCursor();
  SetCursorShape(RealAddressOf(picture.data(), 1024));
  HideCursor();
  const Format sixteen = {"16 bits", 640, 480, 16, 0xFFFF, 0};
  Enter(sixteen);
  // Marks the shape as out of date, so the next show must draw the arrow at 16 bits and not the
  // white 32-bit picture set above.
  EXPECT_EQ(CursorStale, 1);
  MoveMouseTo(30, 40);
  const std::vector<uint8_t> before = Snapshot();
  ShowCursor();
  EXPECT_EQ(Snapshot(), WithArrowAt(before, 30, 40));
  // The key is the same number as at 32 bits, but in a 5-6-5 pixel 0x00FF means blue 31 with green
  // 7, not pure blue.
  EXPECT_EQ(CursorKey, 0xFFu);
}

TEST_F(MouseCursor, SetMousePositionRedrawsOnlyAShownCursor) {
  MoveMouseTo(100, 100);
  const std::vector<uint8_t> before = Snapshot();
  SetMousePosition(200, 150);
  EXPECT_EQ(emu::MouseDriverState().x, 200);
  EXPECT_EQ(emu::MouseDriverState().y, 150);
  EXPECT_EQ(CursorShown, 0);
  EXPECT_EQ(Snapshot(), before);

  ShowCursor();
  SetMousePosition(300, 250);
  EXPECT_EQ(CursorShown, 1);
  // The first snapshot still serves as background, because the earlier move drew nothing. The
  // arrow at (200, 150) must be gone without a call to MoveCursor.
  EXPECT_EQ(Snapshot(), WithArrowAt(before, 300, 250));
}

TEST(MouseDriver, TheHandlerRecordsPositionAndButtons) {
  emu::ResetMachine();
  SetMode640x480(32);
  emu::InjectMouseMotion(123, 45);
  emu::InjectMouseButton(emu::MouseButton::Left, true);
  emu::InjectMouseButton(emu::MouseButton::Right, true);
  WaitForInput();
  EXPECT_EQ(GetMouseX(), 123);
  EXPECT_EQ(GetMouseY(), 45);
  // Left is bit 0 and right is bit 1: both held give 3, and releasing the left leaves 2.
  EXPECT_EQ(GetMouseButtons(), 3);
  emu::InjectMouseButton(emu::MouseButton::Left, false);
  WaitForInput();
  EXPECT_EQ(GetMouseButtons(), 2);
  // Interrupts turned off while events were handled must have been turned on again equally often.
  EXPECT_EQ(emu::InterruptsOffDepth(), 0);
  // Positions stay within the limits of the mode: 0 to the width itself.
  emu::InjectMouseMotion(5000, 5000);
  WaitForInput();
  EXPECT_EQ(GetMouseX(), 640);
  EXPECT_EQ(GetMouseY(), 480);
}

TEST(MouseDriver, RangeAndSensitivityReachTheDriver) {
  emu::ResetMachine();
  // The corners come in reverse order here, and each axis is sorted by itself: 100 and 10 become
  // 10 to 100, 50 and 5 become 5 to 50. The second call below passes them already in order.
  SetMouseRange(100, 50, 10, 5);
  emu::MouseDriverView view = emu::MouseDriverState();
  EXPECT_EQ(view.minimumX, 10);
  EXPECT_EQ(view.maximumX, 100);
  EXPECT_EQ(view.minimumY, 5);
  EXPECT_EQ(view.maximumY, 50);
  SetMouseRange(1, 2, 30, 40);
  view = emu::MouseDriverState();
  EXPECT_EQ(view.minimumX, 1);
  EXPECT_EQ(view.maximumX, 30);
  EXPECT_EQ(view.minimumY, 2);
  EXPECT_EQ(view.maximumY, 40);
  SetMouseSensitivity(20, 30);
  view = emu::MouseDriverState();
  EXPECT_EQ(view.sensitivityHorizontal, 20);
  EXPECT_EQ(view.sensitivityVertical, 30);
  // The threshold is no argument of SetMouseSensitivity, yet the driver must hold 64 after the
  // call.
  EXPECT_EQ(view.sensitivityThreshold, 64);
}

}  // namespace
