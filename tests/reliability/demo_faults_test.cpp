// The demo on an emulated PC with faults switched on: missing or failing
// extended memory, a failing window move, failing mode information, a mouse
// driver that reports positions beyond the screen. In each case the demo
// keeps working, and a drag that ends where it began (so that nothing is
// repainted after it) leaves the screen exactly as it was.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "gui/demo/demo.h"
#include "gui/elements.h"
#include "mouse/mouse.h"
#include "pc/emu/machine.h"
#include "tests/reliability/demo_harness.h"
#include "xms/xms.h"

namespace reliability {
namespace {

constexpr int16_t Form2 = 5, Form3 = 7;

// Counts 4F05h calls from when it is armed and fails the chosen ones.
struct WindowMoveFault {
  bool armed = false;
  uint32_t calls = 0;
  uint32_t failed = 0;
};

struct FaultCase {
  const char* name;
  std::function<void(emu::MachineConfig&)> apply;
  bool outlineExpected;  // whether the drag can show its outline at all
};

// The screen before and after a drag in place, and the first problem the
// harness saw.
struct DragResult {
  std::vector<uint8_t> before, after;
  std::string problem;
};

// "" when the screens are equal, else the count and the bounding box of
// the differing pixels.
std::string Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const emu::VideoModeView mode = emu::CurrentVideoMode();
  int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
    if (memcmp(&a[i], &b[i], 4) == 0) continue;
    const int x = int(i % mode.bytesPerScanLine) / 4, y = int(i / mode.bytesPerScanLine);
    ++count;
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ within (" + std::to_string(left) + "," +
         std::to_string(top) + ")-(" + std::to_string(right) + "," + std::to_string(bottom) + ")";
}

// Clicks the form's title (so that its activation is no longer news) and
// the press point, rests, then presses there (Form3's title bar or Form2's
// grip), moves far beyond every edge of the screen, comes back to the
// press position and lets go.
DragResult DragInPlace(const emu::MachineConfig& config, bool grip,
                       const std::vector<MouseEvent>& farMoves) {
  DemoHarness h;
  h.Start(config);
  // Form3's grip lies below a 480-line screen; Form2's is on the screen
  // once a click on its title has brought it to the front.
  const FormBoxes b = BoxesOf(grip ? Form2 : Form3);
  const int32_t x = grip ? b.GripX() : b.TitleX(), y = grip ? b.GripY() : b.TitleY();
  h.Queue({MoveTo(b.TitleX(), b.TitleY()), Press(), Release()});
  for (int i = 0; i < 100; ++i) h.Queue(Rest());
  h.Queue({MoveTo(x, y), Press(), Release()});
  for (int i = 0; i < 100; ++i) h.Queue(Rest());  // past the double-click time
  h.RunQueued();
  DragResult result;
  result.before = h.Screen();
  // The rest lets the press reach a main-loop sample first: a drag
  // measures from where the mouse is when it begins.
  h.Queue({Press(), Rest()});
  for (const MouseEvent& e : farMoves) h.Queue(e);
  h.Queue({MoveTo(x, y), Release()});
  for (int i = 0; i < 100; ++i) h.Queue(Rest());
  h.RunQueued();
  result.after = h.Screen();
  result.problem = h.problem();
  EXPECT_GE(h.drags(), 1u) << "the press did not start a drag";
  return result;
}

const std::vector<MouseEvent> FarMoves = {
    MoveTo(-5000, -5000), MoveTo(20000, 300), MoveTo(300, 20000),
    MoveTo(DemoScreenWidth - 1, DemoScreenHeight - 1), MoveTo(1, 1), MoveTo(-1, 40)};

std::vector<FaultCase> Cases() {
  return {
      {"none", [](emu::MachineConfig&) {}, true},
      {"no XMS driver", [](emu::MachineConfig& c) { c.xmsInstalled = false; }, false},
      {"every XMS allocation fails", [](emu::MachineConfig& c) { c.faults.xmsFailAllAllocations = true; }, false},
      {"XMS memory nearly exhausted (70 KB)", [](emu::MachineConfig& c) { c.xmsTotalKb = 70; }, false},
      {"no XMS memory at all", [](emu::MachineConfig& c) { c.xmsTotalKb = 0; }, false},
      {"XMS handle limit 3 (one short of the four strips)", [](emu::MachineConfig& c) { c.xmsHandleLimit = 3; }, false},
      {"XMS handle limit 0", [](emu::MachineConfig& c) { c.xmsHandleLimit = 0; }, false},
      {"directory block allocation (65 KB) fails", [](emu::MachineConfig& c) { c.faults.xmsFailAllocationOfKb = 65; }, false},
      {"strip allocation (5 KB) fails", [](emu::MachineConfig& c) {
         c.faults.xmsFailAllocationOfKb = DemoScreenHeight == 600 ? 5 : 4; }, false},
      {"odd XMS moves accepted", [](emu::MachineConfig& c) { c.faults.xmsAcceptOddLength = true; }, true},
      {"mode information fails for every other mode", [](emu::MachineConfig& c) {
         const uint16_t wanted = DemoScreenWidth == 800 ? 0x115 : 0x112;
         c.faults.modeInfoFails = [wanted](uint16_t mode) { return mode != wanted; }; }, true},
      {"mouse driver reports positions beyond the screen", [](emu::MachineConfig& c) {
         c.faults.mouseUnclamped = true; }, true},
  };
}

class ReliabilityDemoFaults : public ::testing::TestWithParam<size_t> {};

TEST_P(ReliabilityDemoFaults, DragInPlaceLeavesTheScreenAsItWas) {
  const FaultCase fault = Cases()[GetParam()];
  SCOPED_TRACE(fault.name);
  for (bool grip : {false, true}) {
    SCOPED_TRACE(grip ? "grip" : "title bar");
    emu::MachineConfig config;
    fault.apply(config);
    const DragResult r = DragInPlace(config, grip, FarMoves);
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(Difference(r.before, r.after), "") << "the drag left the screen changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Reliability, ReliabilityDemoFaults,
                         ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = Cases()[info.param].name;
                           std::string id;
                           for (char c : name)
                             if (isalnum(static_cast<unsigned char>(c))) id += c;
                           return id;
                         });

// An outline edge: a column of the outline's blue at x, longer than a
// title bar is high (title bars are that blue too).
bool ScreenHasOutlineColumn(int32_t x) {
  const emu::VideoModeView mode = emu::CurrentVideoMode();
  const uint8_t* memory = emu::VideoMemory();
  int blue = 0;
  for (int y = 0; y < mode.height; ++y) {
    const uint8_t* p = memory + uint32_t(y) * mode.bytesPerScanLine + uint32_t(x) * 4;
    if (p[0] == 0xFF && p[1] == 0 && p[2] == 0) ++blue;
  }
  return blue > 100;
}

// Whether a title drag of Form3 by (40, 40) shows its outline there while
// the drag waits for the mouse.
bool OutlineShown(const emu::MachineConfig& config) {
  DemoHarness h;
  h.Start(config);
  const FormBoxes b = BoxesOf(Form3);
  const MouseEvent moved = MoveTo(b.TitleX() + 40, b.TitleY() + 40);
  h.Queue({MoveTo(b.TitleX(), b.TitleY()), Press(), Rest(), moved});
  bool seen = false;
  int waits = 0;
  h.onDragStarved = [&](DemoHarness& harness) {
    if (++waits == 3) seen = ScreenHasOutlineColumn(b.left + 40);
    harness.Queue(waits < 5 ? moved : Release());
  };
  h.RunQueued();
  return seen;
}

// The outline needs four strips and the directory in extended memory:
// with any of them missing the drag runs without one.
TEST(ReliabilityDemoFaultsOutline, ShownExactlyWhenExtendedMemoryHoldsTheStrips) {
  for (const FaultCase& fault : Cases()) {
    SCOPED_TRACE(fault.name);
    emu::MachineConfig config;
    fault.apply(config);
    EXPECT_EQ(OutlineShown(config), fault.outlineExpected);
  }
}

// Drags Form3 100 right and 50 down (through far moves), then back, and
// returns the screen; `arm` is called just before the first press.
std::vector<uint8_t> MoveAndBack(const emu::MachineConfig& config, std::function<void()> arm,
                                 std::string* problem) {
  DemoHarness h;
  h.Start(config);
  const FormBoxes b = BoxesOf(Form3);
  const int32_t x = b.TitleX(), y = b.TitleY();
  h.Queue({MoveTo(x, y), Press(), Release()});
  for (int i = 0; i < 100; ++i) h.Queue(Rest());
  h.RunQueued();
  arm();
  h.Queue({Press(), Rest()});
  for (const MouseEvent& e : FarMoves) h.Queue(e);
  h.Queue({MoveTo(x + 100, y + 50), Release()});
  for (int i = 0; i < 100; ++i) h.Queue(Rest());
  h.RunQueued();
  EXPECT_EQ(BoxesOf(Form3).left, b.left + 100) << "the first drag did not move Form3";
  h.Queue({Press(), Rest(), MoveTo(x, y), Release()});
  for (int i = 0; i < 100; ++i) h.Queue(Rest());
  h.RunQueued();
  *problem = h.problem();
  return h.Screen();
}

// A window move that fails: the BIOS window stays where it was while the
// library believes it moved, so what is drawn until the next real bank
// change lands in the old bank. Nothing repaints after a drag that ends in
// place, so such a drag can leave a few wrong pixels (seen: 24-53 bytes);
// a drag that moves the form repaints the whole screen, which puts every
// pixel right. So: one 4F05h of a drag that moves Form3 fails, a second
// drag brings it back, and the screen is the one of the same run without
// the fault.
TEST(ReliabilityDemoFaultsWindow, FailedWindowMoveIsRepairedByTheRepaintAfterAMove) {
  std::string problem;
  const std::vector<uint8_t> clean = MoveAndBack(emu::MachineConfig(), [] {}, &problem);
  ASSERT_EQ(problem, "");
  for (uint32_t failing : {1u, 2u, 5u, 17u, 40u}) {
    SCOPED_TRACE("window move " + std::to_string(failing) + " of the drag fails");
    auto fault = std::make_shared<WindowMoveFault>();
    emu::MachineConfig config;
    config.faults.windowMoveFails = [fault, failing](uint8_t, uint16_t) {
      if (!fault->armed || ++fault->calls != failing) return false;
      ++fault->failed;
      return true;
    };
    const std::vector<uint8_t> screen = MoveAndBack(config, [fault] { fault->armed = true; }, &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(fault->failed, 1u) << "the drags made fewer window moves than that";
    EXPECT_EQ(Difference(clean, screen), "");
  }
}

// A driver that does not clamp can report any 16-bit position. The cursor
// then sits near the end of the range, where its far corner (position + 15)
// must not wrap round to a negative number: the saved background is one
// 16 x 16 picture whatever the position.
TEST(ReliabilityDemoFaultsMouse, PositionsAtTheEndsOf16BitsKeepTheCursorPicture16By16) {
  emu::MachineConfig config;
  config.faults.mouseUnclamped = true;
  DemoHarness h;
  h.Start(config);
  const int32_t ends[][2] = {{32760, 100}, {100, 32760}, {32767, 32767}, {-32768, -32768},
                             {32753, 32753}, {-5, 40}};
  for (const auto& at : ends) {
    SCOPED_TRACE("mouse at " + std::to_string(at[0]) + ", " + std::to_string(at[1]));
    h.Queue({MoveTo(at[0], at[1]), Rest(), Rest()});
    h.RunQueued(0);
    EXPECT_EQ(h.problem(), "");
    // LastColumn and LastRow of the saved background.
    EXPECT_EQ(CursorBackground[0] | (CursorBackground[1] << 8), 15);
    EXPECT_EQ(CursorBackground[2] | (CursorBackground[3] << 8), 15);
  }
}

// Mode information failing for the very mode the demo needs: the mode
// search finds nothing, the program ends with its message and status 1.
TEST(ReliabilityDemoFaultsModes, ModeInformationFailingForTheDemoModeEndsWithMessage) {
  struct Ended : std::runtime_error {
    explicit Ended(uint8_t s) : std::runtime_error("ended"), status(s) {}
    uint8_t status;
  };
  emu::MachineConfig config;
  const uint16_t wanted = DemoScreenWidth == 800 ? 0x115 : 0x112;
  config.faults.modeInfoFails = [wanted](uint16_t mode) { return mode == wanted; };
  emu::SetExitHook([](uint8_t status) { throw Ended(status); });
  int status = -1;
  try {
    DemoHarness h;
    h.Start(config);
  } catch (const Ended& e) {
    status = e.status;
  }
  emu::SetExitHook(nullptr);
  EXPECT_EQ(status, 1);
  ASSERT_FALSE(emu::ConsoleLog().empty());
  EXPECT_EQ(emu::ConsoleLog().back(), "VESA: Mode not found");
  EXPECT_FALSE(emu::CurrentVideoMode().graphics);
}

}  // namespace
}  // namespace reliability
