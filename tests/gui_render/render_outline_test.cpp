// Move and resize outlines, driven by mouse events fed through the emulated
// mouse driver one at a time, at the drag's own polls. At every poll the
// screen must show the finished screen plus exactly one blue outline (or,
// without extended memory, no outline at all); after the drag, with the
// cursor hidden, exactly the finished screen.
#include <string>
#include <vector>

#include "render_fixture.h"
#include "svga/shapes.h"

using namespace render_test;

namespace {

constexpr int32_t Blue = 0x0000FF;

struct Step {
  enum Kind { Move, LeftDown, LeftUp, RightDown } kind;
  int16_t x = 0, y = 0;
};
Step MoveTo(int16_t x, int16_t y) { return Step{Step::Move, x, y}; }
const Step Release{Step::LeftUp};
const Step PressRight{Step::RightDown};

struct Box {
  int x, y, w, h;
};

// The finished screen with one outline drawn over it, clipped to the screen.
std::vector<int32_t> WithOutline(std::vector<int32_t> screen, const Box& b) {
  auto put = [&](int x, int y) {
    if (x >= 0 && x < 800 && y >= 0 && y < 600) screen[size_t(y) * 800 + size_t(x)] = Blue;
  };
  for (int x = b.x; x <= b.x + b.w; ++x) put(x, b.y), put(x, b.y + b.h);
  for (int y = b.y; y <= b.y + b.h; ++y) put(b.x, y), put(b.x + b.w, y);
  return screen;
}

// Differences outside the 16 x 16 square of a cursor at (cx, cy).
::testing::AssertionResult SameOutsideCursor(const std::vector<int32_t>& expected,
                                             const std::vector<int32_t>& actual, int cx,
                                             int cy) {
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      if (x >= cx && x < cx + 16 && y >= cy && y < cy + 16) continue;
      size_t i = size_t(y) * 800 + size_t(x);
      if (expected[i] != actual[i])
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
    }
  return ::testing::AssertionSuccess();
}

void Deliver(const Step& s) {
  switch (s.kind) {
    case Step::Move: emu::InjectMouseMotion(s.x, s.y); break;
    case Step::LeftDown: emu::InjectMouseButton(emu::MouseButton::Left, true); break;
    case Step::LeftUp: emu::InjectMouseButton(emu::MouseButton::Left, false); break;
    case Step::RightDown: emu::InjectMouseButton(emu::MouseButton::Right, true); break;
  }
}

// A finished screen: coloured stripes under a form at (100, 50), 200 x 150.
class RenderDrag : public ::testing::Test {
 protected:
  void Prepare(const emu::MachineConfig& config, Box form = {100, 50, 200, 150}) {
    ResetScreen(config);
    for (int16_t i = 0; i < 40; ++i)
      FillRect(int16_t(20 * i), 0, int16_t(20 * i + 19), 599, 0x104080 + 0x0B1D07 * i);
    Register(desktop, KindForm, 0, 0, 799, 599);
    formId = Register(record, KindForm, int16_t(form.x), int16_t(form.y), int16_t(form.w),
                      int16_t(form.h), "Form1");
    DrawElement(formId);
    start = form;
    clean = Snapshot();
  }

  // The mouse at (x, y) with the left button down, the cursor shown there.
  void PressAt(int16_t x, int16_t y) {
    emu::InjectMouseMotion(x, y);
    WaitForInput();
    ShowCursor();
    emu::InjectMouseButton(emu::MouseButton::Left, true);
    WaitForInput();
    withCursor = Snapshot();
  }

  // Feeds one step per poll of the drag. `outlineOf` gives the outline the
  // screen must show for a mouse position (null: no outline may show).
  template <typename OutlineOf>
  void Feed(std::vector<Step> steps, bool outlineShown, OutlineOf outlineOf) {
    emu::SetInputHook([this, steps, outlineShown, outlineOf](emu::PollKind kind) {
      if (kind != emu::PollKind::WaitPoll) return true;
      const int mx = GetMouseX(), my = GetMouseY();
      if (outlineShown)
        EXPECT_TRUE(SameScreen(WithOutline(clean, outlineOf(mx, my)), Snapshot()))
            << "poll " << polls << ", mouse at " << mx << ", " << my;
      else
        EXPECT_TRUE(SameOutsideCursor(clean, Snapshot(), mx, my)) << "poll " << polls;
      if (size_t(polls) < steps.size()) {
        Deliver(steps[size_t(polls)]);
      } else {
        // The script is over and the drag still runs: end it by changing
        // the buttons, whichever state it waits in.
        ADD_FAILURE() << "drag did not end after its last step";
        const bool anyDown = GetMouseButtons() != 0;
        emu::InjectMouseButton(emu::MouseButton::Left, false);
        emu::InjectMouseButton(emu::MouseButton::Right, !anyDown);
      }
      ++polls;
      return true;
    });
  }

  void ExpectCleanAfterDrag() {
    emu::SetInputHook(nullptr);
    EXPECT_NE(CursorShown, 0);
    HideCursor();
    EXPECT_TRUE(SameScreen(clean, Snapshot()));
  }

  Element desktop, record;
  int16_t formId = 0;
  Box start{};
  std::vector<int32_t> clean, withCursor;
  int polls = 0;
};

Box MovedBox(const Box& s, int pressX, int pressY, int mx, int my) {
  return Box{s.x + (mx - pressX), s.y + (my - pressY), s.w, s.h};
}

// ---- Moves ------------------------------------------------------------------

class RenderMove : public RenderDrag, public ::testing::WithParamInterface<bool> {};

TEST_P(RenderMove, OutlineFollowsTheMouseAndLeavesNoTrace) {
  emu::MachineConfig config;
  config.xmsInstalled = GetParam();
  Prepare(config);
  PressAt(150, 60);
  Feed({MoveTo(170, 80), MoveTo(250, 160), MoveTo(790, 590), MoveTo(0, 0), MoveTo(250, 160),
        Release},
       GetParam(), [&](int mx, int my) { return MovedBox(start, 150, 60, mx, my); });
  int16_t dx = 1, dy = 1;
  TrackMove(formId, dx, dy);
  EXPECT_EQ(dx, -100);
  EXPECT_EQ(dy, -100);
  EXPECT_EQ(polls, 6);
  ExpectCleanAfterDrag();
}

INSTANTIATE_TEST_SUITE_P(RenderXmsOrNot, RenderMove, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Xms" : "NoXms");
                         });

TEST_F(RenderDrag, SecondButtonEndsTheDragAsAReleaseDoes) {
  Prepare(emu::MachineConfig());
  PressAt(150, 60);
  Feed({MoveTo(160, 70), PressRight}, true,
       [&](int mx, int my) { return MovedBox(start, 150, 60, mx, my); });
  int16_t dx = 0, dy = 0;
  TrackMove(formId, dx, dy);
  EXPECT_EQ(dx, -10);
  EXPECT_EQ(dy, -10);
  EXPECT_EQ(polls, 2);
  ExpectCleanAfterDrag();
}

// Flags can claim a press that is already over (a chord of both buttons):
// such a drag must not follow the mouse until some button goes down.
TEST_F(RenderDrag, DragWithNoButtonHeldEndsAtOnceUnmoved) {
  Prepare(emu::MachineConfig());
  emu::InjectMouseMotion(150, 60);
  WaitForInput();
  ShowCursor();
  withCursor = Snapshot();
  Feed({MoveTo(250, 160)}, true, [&](int, int) { return start; });
  int16_t dx = 5, dy = 5, dw = 5, dh = 5;
  TrackMove(formId, dx, dy);
  TrackResize(formId, dw, dh);
  EXPECT_EQ(polls, 0);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  EXPECT_EQ(dw, 0);
  EXPECT_EQ(dh, 0);
  EXPECT_TRUE(SameScreen(withCursor, Snapshot()));
}

// ---- Presses released in place ------------------------------------------------
// Where the cursor overlaps an outline strip, a strip saved with the cursor
// on screen would paint cursor pixels back once the cursor has gone.

struct InPlaceCase {
  const char* what;
  bool resize;
  int16_t x, y;
};

void PrintTo(const InPlaceCase& c, std::ostream* os) { *os << c.what; }

class RenderPressInPlace : public RenderDrag, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(RenderPressInPlace, LeavesTheScreenAsAPlainClickWould) {
  const InPlaceCase& c = GetParam();
  Prepare(emu::MachineConfig());
  PressAt(c.x, c.y);
  Feed({Release}, true, [&](int, int) { return start; });
  int16_t a = 1, b = 1;
  if (c.resize)
    TrackResize(formId, a, b);
  else
    TrackMove(formId, a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_TRUE(SameScreen(withCursor, Snapshot()));  // the cursor back where it was
  ExpectCleanAfterDrag();
}

const InPlaceCase InPlaceCases[] = {
    {"Grip", true, 295, 195},
    {"TitleBarSecondRow", false, 150, 51},
    {"TitleBarSecondColumn", false, 101, 60},
};

INSTANTIATE_TEST_SUITE_P(RenderPresses, RenderPressInPlace, ::testing::ValuesIn(InPlaceCases),
                         [](const ::testing::TestParamInfo<InPlaceCase>& info) {
                           return std::string(info.param.what);
                         });

// ---- Resizes ----------------------------------------------------------------

struct ResizeCase {
  const char* what;
  Box form;
  int16_t pressX, pressY;
  std::vector<Step> steps;
  int16_t dw, dh;
};

void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.what; }

Box ResizedBox(const Box& s, int pressX, int pressY, int mx, int my) {
  int dw = pressX - mx, dh = pressY - my;
  if (s.w - dw < 0) dw = s.w;
  if (s.h - dh < 0) dh = s.h;
  return Box{s.x, s.y, s.w - dw, s.h - dh};
}

class RenderResize
    : public RenderDrag,
      public ::testing::WithParamInterface<std::tuple<ResizeCase, bool>> {};

TEST_P(RenderResize, CornerFollowsTheMouseWithinItsLimits) {
  const ResizeCase& c = std::get<0>(GetParam());
  emu::MachineConfig config;
  config.xmsInstalled = std::get<1>(GetParam());
  Prepare(config, c.form);
  PressAt(c.pressX, c.pressY);
  Feed(c.steps, config.xmsInstalled,
       [&](int mx, int my) { return ResizedBox(start, c.pressX, c.pressY, mx, my); });
  int16_t dw = 1, dh = 1;
  TrackResize(formId, dw, dh);
  EXPECT_EQ(dw, c.dw);
  EXPECT_EQ(dh, c.dh);
  ExpectCleanAfterDrag();
}

const ResizeCase ResizeCases[] = {
    {"Grow", {100, 50, 200, 150}, 295, 195, {MoveTo(300, 200), MoveTo(395, 295), Release}, -100,
     -100},
    // Past the left and top edges the outline stops at zero size.
    {"PastTheTopLeft", {100, 50, 200, 150}, 295, 195,
     {MoveTo(-5, 195), MoveTo(50, 20), Release}, 200, 150},
    // Strips many times longer than at the press, and partly off the screen.
    {"SmallFormToTheFarCorner", {10, 40, 100, 30}, 105, 65,
     {MoveTo(400, 300), MoveTo(800, 600), MoveTo(799, 599), Release}, -694, -534},
};

INSTANTIATE_TEST_SUITE_P(
    RenderCases, RenderResize,
    ::testing::Combine(::testing::ValuesIn(ResizeCases), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ResizeCase, bool>>& info) {
      return std::string(std::get<0>(info.param).what) +
             (std::get<1>(info.param) ? "Xms" : "NoXms");
    });

// ---- Extended memory that fails ---------------------------------------------------
// Without room for the strips nothing drawn could be taken back, so the drag
// shows no outline; it still yields the displacement and leaves no trace.

struct FailureCase {
  const char* what;
  emu::MachineConfig config;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

emu::MachineConfig FailingKb(uint32_t kb) {
  emu::MachineConfig config;
  config.faults.xmsFailAllocationOfKb = kb;
  return config;
}

emu::MachineConfig FailingAll() {
  emu::MachineConfig config;
  config.faults.xmsFailAllAllocations = true;
  return config;
}

class RenderXmsFailure : public RenderDrag,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RenderXmsFailure, DragRunsWithoutOutlineAndLeavesNoTrace) {
  Prepare(GetParam().config);
  PressAt(150, 60);
  Feed({MoveTo(170, 80), MoveTo(250, 160), Release}, false,
       [&](int mx, int my) { return MovedBox(start, 150, 60, mx, my); });
  int16_t dx = 0, dy = 0;
  TrackMove(formId, dx, dy);
  EXPECT_EQ(dx, -100);
  EXPECT_EQ(dy, -100);
  ExpectCleanAfterDrag();
}

INSTANTIATE_TEST_SUITE_P(
    RenderAllocations, RenderXmsFailure,
    ::testing::Values(FailureCase{"AllRefused", FailingAll()},
                      // 6,400 bytes for a top or bottom strip at 800 x 32 bits
                      FailureCase{"HorizontalStripRefused", FailingKb(7)},
                      // the area directory asks for 65,536 bytes
                      FailureCase{"DirectoryRefused", FailingKb(65)}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
      return std::string(info.param.what);
    });

// Blocks live for one drag: with handles for just the directory and one
// drag's strips, drag after drag still gets its outline.
TEST_F(RenderDrag, EachDragFreesItsBlocks) {
  emu::MachineConfig config;
  config.xmsHandleLimit = 5;
  Prepare(config);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    polls = 0;
    PressAt(150, 60);
    Feed({MoveTo(160, 70), Release}, true,
         [&](int mx, int my) { return MovedBox(start, 150, 60, mx, my); });
    int16_t dx = 0, dy = 0;
    TrackMove(formId, dx, dy);
    EXPECT_EQ(dx, -10);
    ExpectCleanAfterDrag();
    // Back to the press position for the next round, cursor hidden.
    emu::InjectMouseMotion(150, 60);
    WaitForInput();
  }
}

}  // namespace
