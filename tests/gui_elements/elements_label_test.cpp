// A label repainted with a shorter caption looks as if it had been created
// with it: its background covers whatever the old caption drew, in both
// caption layouts.
#include "elements_own.h"

namespace {

class ElementsLabel : public OwnElementsTest {};

TEST_F(ElementsLabel, AShorterCaptionLeavesNothingOfTheLongerOne) {
  const struct {
    const char* before;
    const char* after;
    int16_t style;
  } cases[] = {
      {"Highest", "Hi", 0},
      {"off and on", "on", StyleCentre},
      {"Two\rlines of text", "One", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Start();
    SetCaption(kALabel, c.after);
    o.label.Style = c.style;
    MarkForRedraw(kALabel);
    Redraw();
    const std::vector<uint8_t> fresh = Screen();

    Start();
    o.label.Style = c.style;
    SetCaption(kALabel, c.before);
    MarkForRedraw(kALabel);
    Redraw();
    SetCaption(kALabel, c.after);
    MarkForRedraw(kALabel);  // the label alone
    Redraw();
    EXPECT_TRUE(Screen() == fresh);
  }
}

}  // namespace
