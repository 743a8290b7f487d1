// Mode selection against the emulated adapter's profiles.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "mouse/mouse.h"
#include "pc/emu/machine.h"
#include "svga/raster.h"
#include "svga/shapes.h"
#include "vesa/vesa.h"

namespace {

// Requests video modes from an emulated adapter and checks that the graphics state, mouse limits,
// drawing and mode names agree with the mode that results. FreshMachine replaces the whole
// emulated PC, so nothing from an earlier case remains on the adapter; its optional predicate
// receives a mode number and returns true where the mode information call is to fail. The code
// under test keeps its results in globals such as GraphicsState and PixelType, which the tests
// read after a call. A request that cannot be met ends the program, so those cases run in a child
// process whose hooks print the final state for the parent to match.
void FreshMachine(emu::AdapterProfile profile = emu::AdapterProfile::Default,
                  std::function<bool(uint16_t)> modeInfoFails = nullptr) {
  emu::MachineConfig config;
  config.profile = profile;
  config.faults.modeInfoFails = std::move(modeInfoFails);
  emu::ResetMachine(config);
  emu::SetConsoleEcho(false);
}

// One request and the state expected after it. For 800x600x32 a scan line is 800 x 4 = 3,200
// bytes. The bank shift is 0 except with 4 KB granularity: there 64 KB / 4 KB = 16 window steps
// make one bank, and 16 is 2 to the power 4.
struct ModeCase {
  const char* what;
  emu::AdapterProfile profile;
  int16_t width, height, bits;
  uint16_t mode;              // what the adapter must be in afterwards
  uint16_t bytesPerScanLine;
  uint16_t bytesPerPixel;
  uint16_t pixelType;
  uint16_t bankShift;
};

// The answer comes from the BIOS of the moment, not from what an earlier
// call left in the block.
TEST(VesaDetect, ReportsWhetherTheBiosAnswersNow) {
  FreshMachine(emu::AdapterProfile::Default);
  EXPECT_EQ(DetectVesa(), -1);
  // The second machine has no VBE, so an answer kept from the first one would show up here as -1.
  FreshMachine(emu::AdapterProfile::NoVbe);
  EXPECT_EQ(DetectVesa(), 0);
}

TEST(VesaModeSearch, SetsTheLowestMatchingModeAndFillsTheState) {
  const ModeCase cases[] = {
      {"800x600x32", emu::AdapterProfile::Default, 800, 600, 32, 0x115, 3200, 4, 3, 0},
      {"640x480x16", emu::AdapterProfile::Default, 640, 480, 16, 0x111, 1280, 2, 2, 0},
      {"640x480x15", emu::AdapterProfile::Default, 640, 480, 15, 0x110, 1280, 2, 1, 0},
      {"640x480x24", emu::AdapterProfile::Default, 640, 480, 24, 0x1B3, 1920, 3, 4, 0},
      {"8 bits skips the planar 800x600 mode", emu::AdapterProfile::Default, 800, 600, 8, 0x103, 800, 1, 0, 0},
      {"320x200x8 prefers a VBE mode", emu::AdapterProfile::Default, 320, 200, 8, 0x150, 320, 1, 0, 0},
      {"4 KB granularity", emu::AdapterProfile::Gran4k, 800, 600, 32, 0x115, 3200, 4, 3, 4},
      // Here 112h and 1B3h are both 640x480x24: the lower number wins.
      {"two matches", emu::AdapterProfile::No32Bit, 640, 480, 24, 0x112, 1920, 3, 4, 0},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshMachine(c.profile);
    // A request without a match does not return: it ends the process, as the death tests below
    // show. A wrong row in this table can therefore stop the whole test program instead of failing
    // one expectation.
    SetVesaMode(c.width, c.height, c.bits);
    const emu::VideoModeView view = emu::CurrentVideoMode();
    EXPECT_EQ(view.mode, c.mode);
    EXPECT_EQ(GraphicsState.XResolution, c.width);
    EXPECT_EQ(GraphicsState.YResolution, c.height);
    EXPECT_EQ(GraphicsState.BitsPerPixel, c.bits);
    EXPECT_EQ(GraphicsState.BytesPerScanLine, c.bytesPerScanLine);
    EXPECT_EQ(GraphicsState.BytesPerPixel, c.bytesPerPixel);
    EXPECT_EQ(PixelType, c.pixelType);
    EXPECT_EQ(GraphicsState.BankShift, c.bankShift);
    EXPECT_EQ(GraphicsState.CharHeight, 16);
    // The clip window is the whole screen and the pointer may reach one
    // past the last pixel.
    EXPECT_EQ(GraphicsState.ClipLeft, 0);
    EXPECT_EQ(GraphicsState.ClipTop, 0);
    EXPECT_EQ(GraphicsState.ClipRight, c.width);
    EXPECT_EQ(GraphicsState.ClipBottom, c.height);
    const emu::MouseDriverView mouse = emu::MouseDriverState();
    EXPECT_TRUE(mouse.handlerInstalled);
    // RestoreTextMode leaves this mask at 0, and the later tests take that as the sign that the
    // handler has been stopped, so it must be nonzero while a graphics mode is up.
    EXPECT_EQ(mouse.handlerMask, 0x7F);
    EXPECT_EQ(mouse.minimumX, 0);
    EXPECT_EQ(mouse.maximumX, c.width);
    EXPECT_EQ(mouse.minimumY, 0);
    EXPECT_EQ(mouse.maximumY, c.height);
    EXPECT_EQ(CursorStale, 1);
  }
}

TEST(VesaModeSearch, FallsBackToMode13hWhenNoVbeModeIs320x200x8) {
  // 150h is the mode the table above expects for 320x200x8. Failing its information call takes the
  // match away, and the request has to settle for mode 13h instead of ending the program.
  FreshMachine(emu::AdapterProfile::Default, [](uint16_t mode) { return mode == 0x150; });
  GraphicsState.BankShift = 3;  // mode 13h leaves it alone: all lies in bank 0
  SetMode320x200(8);
  EXPECT_EQ(emu::CurrentVideoMode().mode, 0x13);
  EXPECT_EQ(GraphicsState.BytesPerScanLine, 320);
  EXPECT_EQ(GraphicsState.XResolution, 320);
  EXPECT_EQ(GraphicsState.YResolution, 200);
  EXPECT_EQ(GraphicsState.BitsPerPixel, 8);
  EXPECT_EQ(GraphicsState.BankShift, 3);
  EXPECT_EQ(GraphicsState.ClipRight, 320);
  EXPECT_EQ(GraphicsState.ClipBottom, 200);
  // The resolution's own setter picks the 8-row font; the requests made through SetVesaMode above
  // all end with 16 rows.
  EXPECT_EQ(GraphicsState.CharHeight, 8);
  EXPECT_EQ(emu::MouseDriverState().maximumX, 320);
  // The last pixel of the screen is within the window.
  PutClippedPixel(319, 199, 0x2A);
  // 199 x 320 + 319 = 63,999, the last byte of the 64,000-byte picture. A right or bottom clip
  // edge one too small would drop this pixel.
  EXPECT_EQ(emu::VideoMemory()[63999], 0x2A);
}

TEST(VesaModeSearch, FixedSettersPickTheirResolutionAndFont) {
  // A setter takes only the bit count and supplies the resolution and character height itself. The
  // height does not simply follow the number of rows: 320x400 has 8-row characters, while 400x300
  // has 16-row ones.
  struct Case {
    void (*setter)(int16_t);
    int16_t bits;
    uint16_t width, height;
    int16_t charHeight;
  } cases[] = {
      {SetMode320x200, 15, 320, 200, 8},  {SetMode320x240, 8, 320, 240, 8},
      {SetMode320x400, 16, 320, 400, 8},  {SetMode320x480, 32, 320, 480, 16},
      {SetMode400x300, 8, 400, 300, 16},  {SetMode512x384, 8, 512, 384, 16},
      {SetMode640x350, 8, 640, 350, 16},  {SetMode640x400, 24, 640, 400, 16},
      {SetMode640x480, 32, 640, 480, 16}, {SetMode720x480, 8, 720, 480, 16},
      {SetMode720x576, 8, 720, 576, 16},  {SetMode800x600, 16, 800, 600, 16},
      {SetMode1024x768, 8, 1024, 768, 16}, {SetMode1152x864, 15, 1152, 864, 16},
      {SetMode1280x960, 8, 1280, 960, 16}, {SetMode1280x1024, 16, 1280, 1024, 16},
      {SetMode1600x1200, 8, 1600, 1200, 16}, {SetMode1920x1080, 8, 1920, 1080, 16},
      {SetMode1920x1200, 8, 1920, 1200, 16}, {SetMode1920x1440, 8, 1920, 1440, 16},
      {SetMode2048x1536, 8, 2048, 1536, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Without a new machine, a setter that did nothing could pass on the mode left by the row
    // before it.
    FreshMachine();
    c.setter(c.bits);
    const emu::VideoModeView view = emu::CurrentVideoMode();
    EXPECT_EQ(view.width, c.width);
    EXPECT_EQ(view.height, c.height);
    EXPECT_EQ(view.bitsPerPixel, c.bits);
    EXPECT_EQ(GraphicsState.CharHeight, c.charHeight);
  }
}

TEST(VesaModeSearch, SelectPixelTypeMapsBitCounts) {
  // The codes do not rise with the depth: 32 bits is code 3 and 24 bits is code 4. Depths 15 and
  // 16 both take two bytes per pixel and differ only in their code.
  struct Case {
    int16_t bits;
    uint16_t code, bytesPerPixel;
  } cases[] = {{8, 0, 1}, {15, 1, 2}, {16, 2, 2}, {32, 3, 4}, {24, 4, 3}};
  for (const Case& c : cases) {
    SelectPixelType(c.bits);
    EXPECT_EQ(PixelType, c.code) << c.bits;
    EXPECT_EQ(GraphicsState.BytesPerPixel, c.bytesPerPixel) << c.bits;
  }
  SelectPixelType(12);  // not a depth: nothing changes
  // These are the values of the table's last row, 24 bits. If another row is put at the end of the
  // table, both expectations have to change with it.
  EXPECT_EQ(PixelType, 4);
  EXPECT_EQ(GraphicsState.BytesPerPixel, 3);
}

TEST(VesaModeSet, AModeAlreadyCurrentKeepsTheScreen) {
  FreshMachine();
  SetMode800x600(32);
  // The count is taken after the first mode set, so the comparison below covers only the second
  // request, which must not reach the adapter at all.
  const uint32_t sets = emu::Counters().modeSets;
  FillRect(0, 0, 9, 9, 0x123456);
  SetMode800x600(32);
  EXPECT_EQ(emu::Counters().modeSets, sets);
  uint32_t pixel;
  // Pixel (9, 9) is the far corner of the filled square, as FillRect includes its last column and
  // row. It lies at 9 x 3,200 + 9 x 4 = 28,836, and a real mode set would have been free to clear
  // it.
  memcpy(&pixel, emu::VideoMemory() + 9 * 3200 + 9 * 4, 4);
  EXPECT_EQ(pixel, 0x123456u);
}

// A mode change puts the adapter's window back at 0; drawing after a second
// mode set must not believe the window is still where it was.
TEST(VesaModeSet, DrawingAfterASecondModeSetLandsInTheRightBank) {
  FreshMachine();
  SetMode800x600(32);
  FillRect(0, 30, 0, 30, 0xFFFFFF);  // byte 96,000: leaves the window at bank 1
  SetMode640x480(32);
  FillRect(0, 30, 0, 30, 0x00ABCDEF);  // byte 76,800, in bank 1 again
  uint32_t pixel;
  memcpy(&pixel, emu::VideoMemory() + 76800, 4);
  EXPECT_EQ(pixel, 0x00ABCDEFu);
  // If the drawing code still believed the window to be at bank 1, it would skip the bank switch,
  // and the pixel would land at the same offset in bank 0: 76,800 - 65,536 = 11,264. That place
  // must still be 0.
  memcpy(&pixel, emu::VideoMemory() + 76800 - 65536, 4);
  EXPECT_EQ(pixel, 0u);
}

TEST(VesaModeSet, RestoreTextModeStopsTheHandlerAndShowsText) {
  FreshMachine();
  SetMode800x600(32);
  RestoreTextMode();
  const emu::VideoModeView view = emu::CurrentVideoMode();
  // The mode before this was a graphics mode with the mouse handler running, so each of the three
  // expectations needs a change made by RestoreTextMode.
  EXPECT_FALSE(view.graphics);
  EXPECT_EQ(view.mode, 0x03);
  EXPECT_EQ(emu::MouseDriverState().handlerMask, 0);
}

TEST(VesaDescribe, ListsTheModesOfUsableDepthsInNumberOrder) {
  FreshMachine();
  EXPECT_STREQ(DescribeVesaMode(0), "640x400 8 Bits (100h)");
  EXPECT_STREQ(DescribeVesaMode(2), "800x600 4 Bits (102h)");
  std::vector<std::string> all;
  // An index is a position in the list, not a mode number, and an empty string marks the end. The
  // limit of 1,000 stops the loop if that end never comes.
  for (int16_t i = 0;; ++i) {
    const std::string text = DescribeVesaMode(i);
    if (text.empty()) break;
    all.push_back(text);
    ASSERT_LT(i, 1000);
  }
  EXPECT_NE(std::find(all.begin(), all.end(), "800x600 32 Bits (115h)"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "1280x960 8 Bits (208h)"), all.end());
  EXPECT_EQ(all.back(), "640x400 32 Bits (213h)");
  // The size is the index just past the last entry, so asking there once more shows that the end
  // stays the end.
  EXPECT_STREQ(DescribeVesaMode(int16_t(all.size())), "");
}

TEST(VesaDescribe, AFailingInformationCallIsSkipped) {
  // 101h follows a real mode (100h): its entry must not repeat 100h's.
  FreshMachine(emu::AdapterProfile::Default, [](uint16_t mode) { return mode == 0x101; });
  EXPECT_STREQ(DescribeVesaMode(0), "640x400 8 Bits (100h)");
  // On a machine without the fault 102h has index 2. Here it moves up to 1, so a skipped mode uses
  // up no index and leaves no empty string that a caller would take for the end of the list.
  EXPECT_STREQ(DescribeVesaMode(1), "800x600 4 Bits (102h)");
}

// ---- The two ends ----------------------------------------------------------

// Runs a request in a child process and reports on stderr, from the exit
// hook, what the user would have seen: the console lines, whether the
// program waited for a key, the display and the mouse handler.
void RunAndReport(emu::AdapterProfile profile, int16_t width, int16_t height, int16_t bits,
                  std::function<bool(uint16_t)> modeInfoFails = nullptr) {
  FreshMachine(profile, std::move(modeInfoFails));
  // Static, so that both hooks can reach it without a capture. It needs no reset, because each
  // death test runs in its own child process and starts with it false.
  static bool waitedForKey = false;
  emu::SetInputHook([](emu::PollKind kind) {
    if (kind == emu::PollKind::KeyWait) waitedForKey = true;
    return false;  // nobody at the keyboard: the wait ends with Enter
  });
  // The hook runs while the emulated PC is still in the state the program left it in, which makes
  // it the place to look at the display mode and the handler. It passes the program's own status
  // on, so the parent can check that as well.
  emu::SetExitHook([](uint8_t status) {
    std::string lines;
    for (const std::string& line : emu::ConsoleLog()) lines += "[" + line + "]";
    fprintf(stderr, "console=%s waited=%d text=%d handler=%d status=%d\n", lines.c_str(),
            waitedForKey, !emu::CurrentVideoMode().graphics,
            emu::MouseDriverState().handlerMask, status);
    // _Exit need not flush stdio buffers, so the report is pushed out first.
    fflush(stderr);
    _Exit(status);
  });
  // A failing request leaves through the exit hook and never reaches the next line. Only a match
  // comes back, and the word printed then, together with status 0, tells the two ends apart.
  SetVesaMode(width, height, bits);
  fprintf(stderr, "returned\n");
  _Exit(0);
}

TEST(VesaFailureDeathTest, NoVbeBiosReportsWaitsForAKeyAndEnds) {
  // With no VBE the program waits for a key before it ends; with VBE but no matching mode, as in
  // the next test, it does not. The brackets around the text show that this was the only console
  // line.
  EXPECT_EXIT(RunAndReport(emu::AdapterProfile::NoVbe, 800, 600, 32),
              ::testing::ExitedWithCode(VesaFailureStatus),
              "console=\\[VESA not supported\\] waited=1 text=1 handler=0");
}

TEST(VesaFailureDeathTest, NoMatchingModeReportsAndEndsAtOnce) {
  // Four ways to have no match: the depth is missing on the board, the width is off by one, the
  // bit count is no depth, or the only candidate, 115h, cannot be queried. All of them must give
  // the same message and status.
  struct Case {
    const char* what;
    emu::AdapterProfile profile;
    int16_t width, height, bits;
    std::function<bool(uint16_t)> modeInfoFails;
  } cases[] = {
      {"24-bit-only board asked for 32 bits", emu::AdapterProfile::No32Bit, 800, 600, 32, nullptr},
      {"no such resolution", emu::AdapterProfile::Default, 801, 600, 32, nullptr},
      {"a bit count that is no depth", emu::AdapterProfile::Default, 800, 600, 12, nullptr},
      {"the only match fails its information call", emu::AdapterProfile::Default, 800, 600, 32,
       [](uint16_t mode) { return mode == 0x115; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The statement runs in the child only, so the parent's machine stays as it was from one case
    // to the next.
    EXPECT_EXIT(RunAndReport(c.profile, c.width, c.height, c.bits, c.modeInfoFails),
                ::testing::ExitedWithCode(VesaFailureStatus),
                "console=\\[VESA: Mode not found\\] waited=0 text=1 handler=0");
  }
}

TEST(VesaFailureDeathTest, AMatchReturnsNormally) {
  EXPECT_EXIT(RunAndReport(emu::AdapterProfile::Default, 800, 600, 32),
              ::testing::ExitedWithCode(0), "returned");
}

}  // namespace
