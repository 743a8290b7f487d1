// Scroll bars as a user meets them: their pixels in each state against a
// reference image, and tables of mouse and key cases read back as the
// value, Change and what holds the mouse; misuse named in a debug build.
#include "kinds_fixture.h"

namespace {

// Scroll bars in a form.
class ScrollBars : public KindsOnTrack {
 protected:
  int16_t Bar(bool vertical, int16_t left, int16_t top, int16_t width, int16_t height,
              int16_t minimum, int16_t maximum, int16_t page, int16_t value) {
    return Make(CreateScrollBar, vertical, left, top, width, height, minimum, maximum, page,
                value);
  }
};

TEST_F(ScrollBars, EachStateAgainstItsReferenceImage) {
  // Vertical, 16 wide and 160 high: at the start, the middle and the end,
  // a range with nothing to scroll (the thumb fills the track), a big
  // page; horizontal, at a third, and one too short for its arrows.
  Bar(true, 10, 10, 16, 160, 0, 100, 10, 0);
  Bar(true, 40, 10, 16, 160, 0, 100, 10, 50);
  const int16_t held = Bar(true, 70, 10, 16, 160, 0, 100, 10, 100);
  Bar(true, 100, 10, 16, 160, 0, 0, 10, 0);
  Bar(true, 130, 10, 16, 160, -50, 50, 100, 25);
  Bar(false, 160, 10, 200, 16, 0, 60, 20, 20);
  Bar(false, 160, 40, 30, 16, 0, 10, 1, 5);
  const int16_t dragged = Bar(false, 160, 70, 200, 16, 0, 1000, 100, 0);
  Settle();
  // The thumb of the last one dragged 40 pixels and let go, then the up
  // arrow of the third bar held down (it steps the value from 100 to 99 and
  // is drawn sunk).
  Feed({MoveTo(290, 198), Step(MouseStep::LeftDown)});
  Pass();
  Feed({MoveTo(330, 230)});  // off the bar, which holds the mouse
  Pass();
  EXPECT_EQ(MouseHolder, dragged);
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  EXPECT_EQ(MouseHolder, 0);
  EXPECT_EQ(GetProperty(dragged, PropValue), 263);
  Feed({MoveTo(180, 135), Step(MouseStep::LeftDown)});
  Pass();
  EXPECT_EQ(GetProperty(held, PropValue), 99);
  Redraw();
  ExpectGolden("scrollbars.png", 100, 100, 400, 300);
}

// One vertical bar, 0-100, page 10, at (112, 130)-(128, 290): the up arrow
// covers rows 130-146, the down arrow 274-290, the track rows 147-273
// (127 pixels), the thumb 11 pixels long (127 * 10 / 110), so that it
// travels 116 rows: at value 50 it covers rows 205-215.
class ScrollBarMouse : public ScrollBars {
 protected:
  void SetUp() override {
    ScrollBars::SetUp();
    bar = Bar(true, 10, 10, 16, 160, 0, 100, 10, 50);
    Settle();
  }
  int16_t Value() { return GetProperty(bar, PropValue); }
  int16_t bar = 0;
};

TEST_F(ScrollBarMouse, PressesOnEachPart) {
  const struct {
    const char* what;
    int16_t start, y, value;
    bool change;
  } cases[] = {
      {"the down arrow steps one", 50, 280, 51, true},
      {"the up arrow steps back", 50, 135, 49, true},
      {"the up arrow at the start does nothing", 0, 135, 0, false},
      {"the down arrow at the end does nothing", 100, 285, 100, false},
      {"the track below the thumb pages down", 50, 260, 60, true},
      {"the track above the thumb pages up", 50, 160, 40, true},
      {"a page past the end stops there", 95, 270, 100, true},
      {"the thumb itself does not move on a press", 50, 210, 50, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SetRangeValue(bar, c.start);
    Pass();
    Feed({MoveTo(120, c.y), Step(MouseStep::LeftDown)});
    PassUpToDispatch();
    EXPECT_EQ(Value(), c.value);
    EXPECT_EQ(GetProperty(bar, PropChange), c.change ? FlagOn : 0);
    ClearEvents(current);
    Feed({Step(MouseStep::LeftUp)});
    Pass();
    EXPECT_EQ(Value(), c.value);  // the release moves nothing
    EXPECT_EQ(MouseHolder, 0);
  }
}

TEST_F(ScrollBarMouse, AHeldArrowRepeatsAfterADelay) {
  Feed({MoveTo(120, 280), Step(MouseStep::LeftDown)});
  Pass();
  EXPECT_EQ(Value(), 51);
  // Each sample reads the clock; the first repeat waits 0.4 s, the next
  // come every 0.06 s.
  const struct {
    uint32_t afterMs;
    int16_t value;
  } steps[] = {{200, 51}, {150, 51}, {60, 52}, {30, 52}, {40, 53}, {70, 54}};
  for (const auto& s : steps) {
    SCOPED_TRACE(::testing::Message() << "after " << s.afterMs << " ms more");
    emu::AdvanceClock(s.afterMs);
    Feed({MoveTo(120, 281)});
    Pass();
    EXPECT_EQ(Value(), s.value);
  }
  // Off the arrow the repeats stop; back on it they go on.
  emu::AdvanceClock(100);
  Feed({MoveTo(160, 281)});
  Pass();
  EXPECT_EQ(Value(), 54);
  emu::AdvanceClock(100);
  Feed({MoveTo(120, 282)});
  Pass();
  EXPECT_EQ(Value(), 55);
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  EXPECT_EQ(MouseHolder, 0);
}

TEST_F(ScrollBarMouse, TheThumbFollowsTheMouseOffTheBar) {
  // Taken 5 rows into the thumb, which starts at row 205: the value is
  // (start - 147) * 100 / 116, rounded.
  Feed({MoveTo(120, 210), Step(MouseStep::LeftDown)});
  Pass();
  const struct {
    int16_t x, y, value;
    const char* what;
  } moves[] = {
      {120, 220, 59, "10 rows down"},  // start 215
      {300, 220, 59, "across, off the bar"},
      {300, 160, 7, "up, off the bar"},  // start 155
      {40, 100, 0, "above the bar's top"},
      {120, 500, 100, "far below"},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.what);
    Feed({MoveTo(m.x, m.y)});
    Pass();
    EXPECT_EQ(Value(), m.value);
    EXPECT_EQ(MouseHolder, bar);
  }
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  EXPECT_EQ(MouseHolder, 0);
  EXPECT_EQ(Value(), 100);
}

TEST_F(ScrollBarMouse, KeysMoveAFocusedBar) {
  EnableKeyboard(true);
  SetFocus(bar);
  const struct {
    uint16_t key;
    int16_t value;
    bool change;
    const char* what;
  } keys[] = {
      {0x5000, 51, true, "Down"},      {0x4800, 50, true, "Up"},
      {0x5100, 60, true, "PgDn"},      {0x4900, 50, true, "PgUp"},
      {0x4F00, 100, true, "End"},      {0x50E0, 100, false, "grey Down at the end"},
      {0x4700, 0, true, "Home"},       {0x4B00, 0, false, "Left at the start"},
      {0x4D00, 1, true, "Right"},      {0x1E61, 1, false, "a letter"},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.what);
    ClearEvents(current);
    emu::InjectKey(k.key);
    PassUpToDispatch();
    EXPECT_EQ(Value(), k.value);
    EXPECT_EQ(GetProperty(bar, PropChange), k.change ? FlagOn : 0);
  }
  // Tab stops at a bar.
  ClearEvents(current);
  SetFocus(2);
  emu::InjectKey(KeyTab);
  PassUpToDispatch();
  EXPECT_EQ(FocusId, bar);
}

#if !defined(NDEBUG)
TEST_F(ScrollBarMouse, MisuseIsNamedAndKeptInRange) {
  const struct {
    const char* what;
    int16_t minimum, maximum, page, value;
    const char* report;
    int16_t keptMinimum, keptMaximum, keptValue;
  } cases[] = {
      {"ends out of order", 100, 0, 10, 50,
       "svgawin: a range whose minimum is above its maximum: the ends are swapped\n", 0, 100,
       50},
      {"a negative page", 0, 100, -5, 50, "svgawin: a negative page: it is taken as 0\n", 0,
       100, 50},
      {"a value past the end", 0, 100, 10, 300,
       "svgawin: a value outside its range: it is kept at the nearer end\n", 0, 100, 100},
      {"a value before the start", 10, 20, 1, -4,
       "svgawin: a value outside its range: it is kept at the nearer end\n", 10, 20, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ::testing::internal::CaptureStderr();
    SetRange(bar, c.minimum, c.maximum, c.page);
    SetRangeValue(bar, c.value);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
    const RangeRecord& r = ranges[2];
    EXPECT_EQ(r.Minimum, c.keptMinimum);
    EXPECT_EQ(r.Maximum, c.keptMaximum);
    EXPECT_EQ(Value(), c.keptValue);
    // Drawing and pressing it stay inside the bar.
    Pass();
    Feed({MoveTo(120, 280), Step(MouseStep::LeftDown)});
    Pass();
    Feed({Step(MouseStep::LeftUp)});
    Pass();
  }
}
#endif

}  // namespace
