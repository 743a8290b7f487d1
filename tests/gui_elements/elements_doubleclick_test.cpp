// Double-clicks once switched on: the time and the distance between the
// two clicks on either side of their limits (across midnight and days
// apart too), the button, the element, the click after a double-click; and
// none while off.
#include "elements_own.h"

namespace {

class ElementsDoubleClick : public OwnElementsTest {
 protected:
  // A click of `button` at (x, y), read at its release.
  void ClickAt(int16_t x, int16_t y, bool left = true) {
    const MouseStep::What down = left ? MouseStep::LeftDown : MouseStep::RightDown;
    const MouseStep::What up = left ? MouseStep::LeftUp : MouseStep::RightUp;
    Feed({MoveTo(x, y), Step(down)});
    Pass();
    Feed({Step(up)});
    PassUpToDispatch();
  }
};

struct SecondClick {
  const char* what;
  uint32_t afterMs;
  int16_t dx, dy;
  bool left;
  int16_t time;  // DoubleClickTime
  bool doubled;
  uint32_t firstAtMs = 0;  // the time of day of the first click (0: as it comes)
};

constexpr uint32_t DayMs = 24u * 3600 * 1000;

TEST_F(ElementsDoubleClick, TheSecondClickCountsWithinTheTimeAndTheDistance) {
  // The button's middle is (162, 140).
  const SecondClick cases[] = {
      {"at once, in place", 0, 0, 0, true, 50, true},
      {"0.50 s later", 500, 0, 0, true, 50, true},
      {"0.51 s later", 510, 0, 0, true, 50, false},
      {"4 pixels right", 100, 4, 0, true, 50, true},
      {"5 pixels right", 100, 5, 0, true, 50, false},
      {"4 pixels up", 100, 0, -4, true, 50, true},
      {"5 pixels down", 100, 0, 5, true, 50, false},
      {"the right button", 500, 0, 0, false, 50, true},
      {"0.21 s with a limit of 0.20 s", 210, 0, 0, true, 20, false},
      {"1.00 s with a limit of 1.00 s", 1000, 0, 0, true, 100, true},
      // The clock starts again at midnight; the date says how many times.
      {"a day later, to the hundredth", DayMs, 0, 0, true, 50, false},
      {"a day and 0.10 s later", DayMs + 100, 0, 0, true, 50, false},
      {"0.24 s, across midnight", 240, 0, 0, true, 50, true, DayMs - 120},
      {"0.51 s, across midnight", 510, 0, 0, true, 50, false, DayMs - 120},
      {"two days and 0.24 s, across midnight", 2 * DayMs + 240, 0, 0, true, 50, false,
       DayMs - 120},
  };
  for (const SecondClick& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    EnableDoubleClicks(true);
    DoubleClickTime = c.time;
    // A left click gives the button the focus, which a right click needs;
    // long before the two that count.
    ClickAt(162, 140);
    emu::AdvanceClock(5000);
    if (c.firstAtMs != 0) emu::SetClock(c.firstAtMs);
    ClickAt(162, 140, c.left);
    EXPECT_EQ(o.button.LMClick | o.button.RMClick, FlagOn);
    EXPECT_EQ(o.button.LMDblClick | o.button.RMDblClick, 0);
    emu::AdvanceClock(c.afterMs);
    ClickAt(static_cast<int16_t>(162 + c.dx), static_cast<int16_t>(140 + c.dy), c.left);
    EXPECT_EQ(c.left ? o.button.LMClick : o.button.RMClick, FlagOn);
    EXPECT_EQ(c.left ? o.button.LMDblClick : o.button.RMDblClick,
              c.doubled ? FlagOn : 0);
    EXPECT_EQ(c.left ? o.button.RMDblClick : o.button.LMDblClick, 0);
    // For one pass only.
    ClearEvents(current);
    PassUpToDispatch();
    EXPECT_EQ(o.button.LMDblClick | o.button.RMDblClick, 0);
  }
}

TEST_F(ElementsDoubleClick, OnlyTwoClicksOfOneButtonOnOneElementMakeOne) {
  Start();
  EnableDoubleClicks(true);
  ClickAt(162, 140);
  ClickAt(162, 140);
  ASSERT_EQ(o.button.LMDblClick, FlagOn);
  ClickAt(162, 140);  // a third click starts afresh
  EXPECT_EQ(o.button.LMDblClick, 0);
  ClickAt(162, 140);
  EXPECT_EQ(o.button.LMDblClick, FlagOn);

  ClickAt(162, 140, false);  // right after left
  EXPECT_EQ(o.button.RMDblClick, 0);
  // Two elements 4 pixels apart: the button's last column, the form's next.
  ClickAt(211, 140);
  ClickAt(214, 140);
  EXPECT_EQ(o.formA.LMDblClick, 0);
  EXPECT_EQ(o.button.LMDblClick, 0);
}

TEST_F(ElementsDoubleClick, OffByDefault) {
  Start();
  ClickAt(162, 140);
  ClickAt(162, 140);
  EXPECT_EQ(o.button.LMClick, FlagOn);
  EXPECT_EQ(o.button.LMDblClick, 0);
}

}  // namespace
