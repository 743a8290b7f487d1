// The emulated int 33h driver: limits, positions, and handler calls that
// happen only at the program's poll points, filtered by the event mask.
#include <gtest/gtest.h>

#include "pc/emu/machine.h"
#include "pc/platform.h"

namespace {

// One handler call as the program would see it. The comparison lets whole call sequences be
// checked with EXPECT_EQ.
struct Call {
  uint16_t condition, buttons, x, y;
  bool operator==(const Call& o) const {
    return condition == o.condition && buttons == o.buttons && x == o.x && y == o.y;
  }
};
// With this, GoogleTest prints a failed comparison as readable numbers, not as raw bytes.
std::ostream& operator<<(std::ostream& out, const Call& c) {
  return out << "{" << c.condition << ", " << c.buttons << ", " << c.x << ", " << c.y << "}";
}

// The handler is a plain function with no context argument, so its calls are gathered in a global,
// which SetUp empties.
std::vector<Call> gCalls;
void Record(uint16_t condition, uint16_t buttons, uint16_t x, uint16_t y) {
  gCalls.push_back({condition, buttons, x, y});
}

class EmuMouse : public testing::Test {
 protected:
  void SetUp() override {
    emu::SetInputHook(nullptr);
    // SetUp runs after all constructors, so a derived fixture can change config_ in its own
    // constructor and have it applied here.
    emu::ResetMachine(config_);
    gCalls.clear();
    // Both ends of a limit belong to the allowed range: x may be 800 and y may be 600.
    MouseDriverSetHorizontalLimits(0, 800);
    MouseDriverSetVerticalLimits(0, 600);
  }
  void TearDown() override { emu::SetInputHook(nullptr); }
  emu::MachineConfig config_;
};

void Position(uint16_t* x, uint16_t* y) {
  uint16_t buttons;
  MouseDriverGetStatus(&buttons, x, y);
}

TEST_F(EmuMouse, PositionsStayInsideTheLimits) {
  uint16_t x, y;
  emu::InjectMouseMotion(900, -5);
  // Injected events wait in a queue. Without a poll the status would still show the old position.
  // Here 900 is cut to 800 and -5 to 0.
  WaitForInput();
  Position(&x, &y);
  EXPECT_EQ(x, 800);
  EXPECT_EQ(y, 0);

  // A position set by the program is held to the limits too, but applies at once, with no poll
  // between.
  MouseDriverSetPosition(1000, 300);
  Position(&x, &y);
  EXPECT_EQ(x, 800);
  EXPECT_EQ(y, 300);

  // Limits given the wrong way round are swapped; the pointer moves inside.
  MouseDriverSetHorizontalLimits(600, 100);
  // The pointer was at (800, 300). The ranges are now 100 to 600 and 400 to 500, so it moves to
  // (600, 400) without any mouse event.
  MouseDriverSetVerticalLimits(500, 400);
  emu::MouseDriverView view = emu::MouseDriverState();
  EXPECT_EQ(view.minimumX, 100);
  EXPECT_EQ(view.maximumX, 600);
  EXPECT_EQ(view.minimumY, 400);
  EXPECT_EQ(view.maximumY, 500);
  Position(&x, &y);
  EXPECT_EQ(x, 600);
  EXPECT_EQ(y, 400);

  MouseDriverSetSensitivity(20, 30, 64);
  view = emu::MouseDriverState();
  EXPECT_EQ(view.sensitivityHorizontal, 20);
  EXPECT_EQ(view.sensitivityVertical, 30);
  EXPECT_EQ(view.sensitivityThreshold, 64);
}

TEST_F(EmuMouse, HandlerGetsEachEventAtThePollPointsOnly) {
  // The seven mask bits are motion 1, left down 2, left up 4, right down 8, right up 16, middle
  // down 32 and middle up 64.
  MouseDriverSetHandler(0x7F, Record);
  emu::InjectMouseMotion(100, 50);
  emu::InjectMouseButton(emu::MouseButton::Left, true);
  emu::InjectMouseButton(emu::MouseButton::Right, true);
  emu::InjectMouseButton(emu::MouseButton::Left, false);
  emu::InjectMouseButton(emu::MouseButton::Right, false);
  emu::InjectMouseButton(emu::MouseButton::Middle, true);
  emu::InjectMouseButton(emu::MouseButton::Middle, false);
  emu::InjectMouseMotion(900, 700);
  uint16_t x, y;
  Position(&x, &y);
  EXPECT_TRUE(gCalls.empty());  // nothing happens between poll points
  EXPECT_NE(x, 100);

  WaitForInput();
  // Events are neither merged nor reordered, and each carries the buttons as they are just after
  // it: right pressed with left held gives 1 + 2 = 3, then releasing left gives 2. The last motion
  // arrives already limited to (800, 600).
  std::vector<Call> expected = {{1, 0, 100, 50}, {2, 1, 100, 50}, {8, 3, 100, 50},  {4, 2, 100, 50},
                                {16, 0, 100, 50}, {32, 4, 100, 50}, {64, 0, 100, 50}, {1, 0, 800, 600}};
  EXPECT_EQ(gCalls, expected);

  // A keyboard poll delivers too; a motion that changes nothing and a
  // button already up are no events.
  gCalls.clear();
  // 801 is limited to 800, where the pointer already is, so no motion is reported. Of the three
  // events only the left press is left.
  emu::InjectMouseMotion(801, 600);
  emu::InjectMouseButton(emu::MouseButton::Left, false);
  emu::InjectMouseButton(emu::MouseButton::Left, true);
  uint16_t key;
  EXPECT_FALSE(KeyboardReadKey(&key));
  EXPECT_EQ(gCalls, (std::vector<Call>{{2, 1, 800, 600}}));
}

TEST_F(EmuMouse, MaskSelectsEventsAndZeroStopsTheCalls) {
  // The mask hides calls, not state. The right press is not reported, yet the left release shows
  // buttons 2, and both calls carry the position of the unreported motion.
  MouseDriverSetHandler(0x02 | 0x04, Record);
  emu::InjectMouseMotion(10, 10);
  emu::InjectMouseButton(emu::MouseButton::Left, true);
  emu::InjectMouseButton(emu::MouseButton::Right, true);
  emu::InjectMouseButton(emu::MouseButton::Left, false);
  WaitForInput();
  EXPECT_EQ(gCalls, (std::vector<Call>{{2, 1, 10, 10}, {4, 2, 10, 10}}));

  gCalls.clear();
  MouseDriverSetHandler(0, Record);
  emu::InjectMouseMotion(20, 30);
  emu::InjectMouseButton(emu::MouseButton::Right, false);
  WaitForInput();
  EXPECT_TRUE(gCalls.empty());
  uint16_t buttons, x, y;
  MouseDriverGetStatus(&buttons, &x, &y);  // the driver still follows the mouse
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 30);
}

TEST_F(EmuMouse, InputHookRunsBeforeDeliveryAtEachPoll) {
  std::vector<emu::PollKind> kinds;
  // What the hook injects is delivered within the same poll. The first poll moves to x = 10 and
  // the second to x = 20, and each yields one call.
  emu::SetInputHook([&](emu::PollKind kind) {
    kinds.push_back(kind);
    emu::InjectMouseMotion(int32_t(kinds.size()) * 10, 5);
    return true;
  });
  MouseDriverSetHandler(0x7F, Record);
  uint16_t key;
  KeyboardReadKey(&key);
  WaitForInput();
  // KeyboardReadKey polls as MainPoll and WaitForInput as WaitPoll, so a hook can tell a passing
  // look from a wait.
  EXPECT_EQ(kinds, (std::vector<emu::PollKind>{emu::PollKind::MainPoll, emu::PollKind::WaitPoll}));
  EXPECT_EQ(gCalls, (std::vector<Call>{{1, 0, 10, 5}, {1, 0, 20, 5}}));
}

class EmuMouseUnclamped : public EmuMouse {
 protected:
  // Set in the constructor because SetUp hands the config to the machine before the test body
  // runs.
  EmuMouseUnclamped() { config_.faults.mouseUnclamped = true; }
};

TEST_F(EmuMouseUnclamped, FaultyDriverReportsPositionsBeyondTheLimits) {
  MouseDriverSetHandler(0x7F, Record);
  emu::InjectMouseMotion(900, -3);
  WaitForInput();
  // The handler takes unsigned 16-bit values, so -3 arrives as 65536 - 3 = 0xFFFD.
  EXPECT_EQ(gCalls, (std::vector<Call>{{1, 0, 900, 0xFFFD}}));
}

}  // namespace
