// Window states with their geometry, and the title-bar boxes.
#include <gtest/gtest.h>

#include "elements_fixture.h"

namespace {

struct Rect {
  int16_t left, top, width, height;
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && width == o.width && height == o.height;
  }
};
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}
Rect Bounds(const Element& e) { return {e.Left, e.Top, e.Width, e.Height}; }
Rect Restore(const Element& e) { return {e.AbsLeft, e.AbsTop, e.SavedWidth, e.SavedHeight}; }

bool AllMarked() {
  for (int16_t id = 1; id <= 16; ++id)
    if (GetProperty(id, PropDrawn) != 0) return false;
  return true;
}
void MarkAllDrawn() {
  for (int16_t id = 1; id <= 16; ++id) SetProperty(id, PropDrawn, 1);
}

struct ScreenCase {
  int16_t w, h;
};

class ElementsWindowState : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    ResetToolkit(GetParam().w, GetParam().h);
    CreateDemoElements(d);
    MarkAllDrawn();
  }
  DemoElements d;
};

TEST_P(ElementsWindowState, MaximiseFillsTheWorkAreaAndRestoreComesBack) {
  const ScreenCase s = GetParam();
  SetWindowState(kForm1, WindowMaximized);
  EXPECT_EQ(Bounds(d.form1), (Rect{1, 20, int16_t(s.w - 2), int16_t(s.h - 40)}));
  EXPECT_EQ(Restore(d.form1), (Rect{200, 200, 200, 200}));
  EXPECT_EQ(d.form1.WindowState, WindowMaximized);
  EXPECT_TRUE(AllMarked());

  MarkAllDrawn();
  SetWindowState(kForm1, WindowNormal);
  EXPECT_EQ(Bounds(d.form1), (Rect{200, 200, 200, 200}));
  EXPECT_EQ(d.form1.WindowState, WindowNormal);
  EXPECT_TRUE(AllMarked());
}

TEST_P(ElementsWindowState, MinimisedFormsSitInFixedSlotsAlongTheBottom) {
  const int16_t row = int16_t(GetParam().h - 20);
  // Minimise out of order: each form's slot follows its creation order.
  SetWindowState(kForm3, WindowMinimized);
  SetWindowState(kForm1, WindowMinimized);
  SetWindowState(kForm2, WindowMinimized);
  EXPECT_EQ(Bounds(d.form1), (Rect{0, row, 100, 20}));
  EXPECT_EQ(Bounds(d.form2), (Rect{100, row, 100, 20}));
  EXPECT_EQ(Bounds(d.form3), (Rect{200, row, 100, 20}));
  EXPECT_EQ(Restore(d.form2), (Rect{250, 250, 200, 200}));
  EXPECT_EQ(d.form2.WindowState, WindowMinimized);
  EXPECT_EQ(d.form2.Shown, 0);

  SetWindowState(kForm2, WindowNormal);
  EXPECT_EQ(Bounds(d.form2), (Rect{250, 250, 200, 200}));
  EXPECT_EQ(d.form2.Shown, 0);  // nothing sets it again
}

TEST_P(ElementsWindowState, MaximiseMinimiseRestoreReturnsToTheFirstRectangle) {
  SetWindowState(kForm3, WindowMaximized);
  SetWindowState(kForm3, WindowMinimized);
  EXPECT_EQ(Bounds(d.form3), (Rect{200, int16_t(GetParam().h - 20), 100, 20}));
  EXPECT_EQ(Restore(d.form3), (Rect{270, 270, 230, 240}));
  SetWindowState(kForm3, WindowNormal);
  EXPECT_EQ(Bounds(d.form3), (Rect{270, 270, 230, 240}));
  EXPECT_EQ(d.form3.WindowState, WindowNormal);
}

TEST_P(ElementsWindowState, OtherTransitionsChangeNothing) {
  struct {
    int16_t from, to;
  } const cases[] = {{0, 0}, {2, 2}, {1, 1}, {1, 2}, {0, 3}, {2, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    d.form1.WindowState = c.from;
    d.form1.Left = 17;
    d.form1.AbsLeft = 99;
    MarkAllDrawn();
    SetWindowState(kForm1, c.to);
    EXPECT_EQ(d.form1.WindowState, c.from);
    EXPECT_EQ(d.form1.Left, 17);
    EXPECT_EQ(d.form1.AbsLeft, 99);
    EXPECT_EQ(d.desktop.Drawn, 1);
  }
  SetWindowState(0, WindowMaximized);    // no element
  SetWindowState(kButton, WindowMaximized);  // not a form
  EXPECT_EQ(d.button.Left, 10);
  EXPECT_EQ(d.desktop.Drawn, 1);
}

INSTANTIATE_TEST_SUITE_P(Elements, ElementsWindowState,
                         ::testing::Values(ScreenCase{800, 600}, ScreenCase{640, 480}));

// A click (the release over the focused form) at a point of a box.
class ElementsWindowBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToolkit();
    CreateDemoElements(d);
  }
  void Click(int16_t form, int16_t x, int16_t y) {
    SetProperty(form, PropLMClick, -1);
    WindowActions(form, x, y, GetProperty(form, PropWidth), GetProperty(form, PropHeight));
  }
  DemoElements d;
};

struct BoxCase {
  int16_t x, y;
  int16_t closeClick, maximized, minimized, stateAfter;
  const char* what;
};

TEST_F(ElementsWindowBoxes, BoxesActOnAClickStrictlyInsideThem) {
  // Form1 at (200, 200), 200 x 200: close box 382 < x < 398, maximise
  // 362 < x < 378, minimise 344 < x < 360, all for 202 < y < 218.
  const BoxCase cases[] = {
      {390, 210, -1, 0, 0, WindowNormal, "close"},
      {383, 203, -1, 0, 0, WindowNormal, "close, first inner pixel"},
      {382, 210, 0, 0, 0, WindowNormal, "close box's left bound"},
      {390, 202, 0, 0, 0, WindowNormal, "close box's top bound"},
      {398, 210, 0, 0, 0, WindowNormal, "close box's right bound"},
      {390, 218, 0, 0, 0, WindowNormal, "close box's bottom bound"},
      {370, 210, 0, -1, 0, WindowMaximized, "maximise"},
      {362, 210, 0, 0, 0, WindowNormal, "maximise box's left bound"},
      {350, 210, 0, 0, -1, WindowMinimized, "minimise"},
      {360, 210, 0, 0, 0, WindowNormal, "minimise box's right bound"},
      {300, 210, 0, 0, 0, WindowNormal, "title bar"},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetToolkit();
    CreateDemoElements(d);
    Click(kForm1, c.x, c.y);
    EXPECT_EQ(d.form1.CloseClick, c.closeClick);
    EXPECT_EQ(d.form1.Maximized, c.maximized);
    EXPECT_EQ(d.form1.Minimized, c.minimized);
    EXPECT_EQ(d.form1.WindowState, c.stateAfter);
    EXPECT_EQ(d.form1.Restored, 0);
  }
}

TEST_F(ElementsWindowBoxes, TheMaximiseBoxRestoresMaximisedAndMinimisedForms) {
  SetWindowState(kForm1, WindowMaximized);  // 1, 20, 798 x 560
  Click(kForm1, 1 + 770, 30);
  EXPECT_EQ(d.form1.Restored, -1);
  EXPECT_EQ(d.form1.Maximized, 0);
  EXPECT_EQ(d.form1.WindowState, WindowNormal);
  EXPECT_EQ(d.form1.Left, 200);

  SetWindowState(kForm1, WindowMinimized);  // 0, 580, 100 x 20
  d.form1.Minimized = 0;
  Click(kForm1, 50, 590);  // its minimise box again: flag, no change
  EXPECT_EQ(d.form1.Minimized, -1);
  EXPECT_EQ(d.form1.WindowState, WindowMinimized);
  EXPECT_EQ(d.form1.Left, 0);
  d.form1.Restored = 0;
  Click(kForm1, 70, 590);
  EXPECT_EQ(d.form1.Restored, -1);
  EXPECT_EQ(d.form1.WindowState, WindowNormal);
  EXPECT_EQ(d.form1.Left, 200);
  EXPECT_EQ(d.form1.Width, 200);
}

TEST_F(ElementsWindowBoxes, StyleBitsDisableBoxesAndTheDesktopOnlyCloses) {
  d.form1.Style = StyleNoClose | StyleNoMax | StyleNoMin;
  Click(kForm1, 390, 210);
  Click(kForm1, 370, 210);
  Click(kForm1, 350, 210);
  EXPECT_EQ(d.form1.CloseClick, 0);
  EXPECT_EQ(d.form1.WindowState, WindowNormal);
  EXPECT_EQ(d.form1.Minimized, 0);

  Click(kDesktop, 790, 10);
  EXPECT_EQ(d.desktop.CloseClick, -1);
  Click(kDesktop, 770, 10);
  Click(kDesktop, 750, 10);
  EXPECT_EQ(d.desktop.WindowState, WindowMaximized);
  EXPECT_EQ(d.desktop.Width, 800);
  EXPECT_EQ(d.desktop.Restored, 0);
  EXPECT_EQ(d.desktop.Minimized, 0);
}

TEST_F(ElementsWindowBoxes, BoxesNeedAClickNotAPress) {
  d.form1.LMDown = -1;
  WindowActions(kForm1, 390, 210, 200, 200);
  EXPECT_EQ(d.form1.CloseClick, 0);
}

}  // namespace
