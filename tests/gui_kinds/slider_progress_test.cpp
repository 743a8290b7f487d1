// Sliders and progress bars, which share the scroll bar's track: their
// pixels in each state against reference images, and a slider's mouse and
// key cases read back as the value and Change.
#include "kinds_fixture.h"

namespace {

class Sliders : public KindsOnTrack {
 protected:
  int16_t Slider(bool vertical, int16_t left, int16_t top, int16_t width, int16_t height,
                 int16_t minimum, int16_t maximum, int16_t page, int16_t value) {
    return Make(CreateSlider, vertical, left, top, width, height, minimum, maximum, page,
                value);
  }
  int16_t Progress(bool vertical, int16_t left, int16_t top, int16_t width, int16_t height,
                   int16_t minimum, int16_t maximum, int16_t value) {
    return Make(CreateProgressBar, vertical, left, top, width, height, minimum, maximum, 0,
                value);
  }
};

TEST_F(Sliders, SlidersAndProgressBarsAgainstTheirReferenceImage) {
  // Sliders: horizontal at the start, a quarter and the end, vertical at
  // the middle; one dragged with its thumb off its own row. Progress bars:
  // empty, 37 of 100, full, vertical at a half, and a range of nothing.
  Slider(false, 10, 10, 200, 20, 0, 100, 10, 0);
  Slider(false, 10, 40, 200, 20, 0, 100, 10, 25);
  Slider(false, 10, 70, 200, 20, 0, 100, 10, 100);
  Slider(true, 230, 10, 20, 140, 0, 10, 1, 5);
  const int16_t dragged = Slider(false, 10, 100, 200, 20, 0, 100, 10, 0);
  Progress(false, 10, 140, 200, 16, 0, 100, 0);
  Progress(false, 10, 164, 200, 16, 0, 100, 37);
  Progress(false, 10, 188, 200, 16, 0, 100, 100);
  Progress(true, 270, 10, 16, 140, 0, 100, 50);
  Progress(false, 10, 212, 200, 16, 5, 5, 5);
  Settle();
  // The last slider's thumb (x 112-122 on row 220-240) taken and moved 60
  // pixels right, and down off the slider.
  Feed({MoveTo(116, 230), Step(MouseStep::LeftDown)});
  Pass();
  Feed({MoveTo(176, 300)});
  Pass();
  EXPECT_EQ(MouseHolder, dragged);
  EXPECT_EQ(GetProperty(dragged, PropValue), 32);  // 60 * 100 / 190, rounded
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  Redraw();
  ExpectGolden("sliders_progress.png", 100, 100, 400, 300);
}

// One horizontal slider 0-100, page 10, at (112, 130)-(312, 150): its thumb
// is 11 pixels long and travels 190, so value 50 puts it at x 207-217.
class SliderMouse : public Sliders {
 protected:
  void SetUp() override {
    Sliders::SetUp();
    slider = Slider(false, 10, 10, 200, 20, 0, 100, 10, 50);
    progress = Progress(false, 10, 40, 200, 16, 0, 100, 50);
    Settle();
  }
  int16_t Value() { return GetProperty(slider, PropValue); }
  int16_t slider = 0, progress = 0;
};

TEST_F(SliderMouse, PressesDragsAndKeys) {
  const struct {
    const char* what;
    int16_t start, pressX, moveX, value;
    bool changeOnMove;  // raised in the pass of the move (a page moves at the press)
  } cases[] = {
      {"the groove left of the thumb pages down", 50, 150, 150, 40, false},
      {"right of it pages up", 50, 290, 290, 60, false},
      {"a page past the end stops there", 95, 310, 310, 100, false},
      {"the thumb pressed and let go stays", 50, 210, 210, 50, false},
      {"the thumb dragged 19 pixels moves 10", 50, 210, 229, 60, true},
      {"dragged past the start", 50, 210, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SetRangeValue(slider, c.start);
    Pass();
    Feed({MoveTo(c.pressX, 140), Step(MouseStep::LeftDown)});
    Pass();
    Feed({MoveTo(c.moveX, 140)});
    PassUpToDispatch();
    EXPECT_EQ(Value(), c.value);
    EXPECT_EQ(GetProperty(slider, PropChange), c.changeOnMove ? FlagOn : 0);
    ClearEvents(current);
    Feed({Step(MouseStep::LeftUp)});
    Pass();
    EXPECT_EQ(MouseHolder, 0);
    EXPECT_EQ(Value(), c.value);
  }

  // The keys are the scroll bar's; Tab stops at the slider, not at the
  // progress bar, and a progress bar takes no press.
  SetUp();
  EnableKeyboard(true);
  SetFocus(2);
  emu::InjectKey(KeyTab);
  PassUpToDispatch();
  ASSERT_EQ(FocusId, slider);
  const struct {
    uint16_t key;
    int16_t value;
  } keys[] = {{0x4D00, 51}, {0x4900, 41}, {0x4F00, 100}, {0x4B00, 99}};
  for (const auto& k : keys) {
    ClearEvents(current);
    emu::InjectKey(k.key);
    PassUpToDispatch();
    EXPECT_EQ(Value(), k.value);
    EXPECT_EQ(GetProperty(slider, PropChange), FlagOn);
  }
  ClearEvents(current);
  emu::InjectKey(KeyTab);
  PassUpToDispatch();
  EXPECT_NE(FocusId, progress);
  Feed({MoveTo(150, 168), Step(MouseStep::LeftDown)});
  Pass();
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  EXPECT_EQ(GetProperty(progress, PropValue), 50);
  EXPECT_EQ(MouseHolder, 0);
}

}  // namespace

namespace {

// The thumb dragged off its slider and let go there: the slider keeps the
// focus (and its form the active title bar) through the drag and the
// release, as the hold is its own; only a hold that began elsewhere takes
// the focus away.
TEST_F(SliderMouse, TheThumbDraggedOffItsSliderKeepsTheFocus) {
  Feed({MoveTo(212, 140), Step(MouseStep::LeftDown)});
  Pass();
  ASSERT_EQ(FocusId, slider);
  Feed({MoveTo(260, 300)});
  Pass();
  EXPECT_EQ(MouseHolder, slider);
  EXPECT_EQ(FocusId, slider);
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  Pass();
  EXPECT_EQ(MouseHolder, 0);
  EXPECT_EQ(FocusId, slider);
  EXPECT_EQ(Value(), 75);  // 48 pixels of 190 along 0-100, from 50
}

}  // namespace
