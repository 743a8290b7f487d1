// Hit testing (strict edges, stacking order, deepest control) and the focus
// and activation rules of a press.
#include <gtest/gtest.h>

#include <vector>

#include "elements_fixture.h"

namespace {

std::vector<int16_t> Stacking() {
  std::vector<int16_t> list;
  for (int16_t id : StackingList)
    if (id != 0) list.push_back(id);
  return list;
}

// The demo's elements with the absolute positions the drawing pass gives
// them, without drawing.
class ElementsFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToolkit();
    CreateDemoElements(d);
    Place(d.frame1, 12, 30);
    Place(d.button, 212, 235);
    Place(d.check, 262, 285);
    for (int i = 0; i < 4; ++i) Place(d.options[i], 282, 300 + 20 * i);
    Place(d.optionFrame, 282, 380);
    for (int i = 0; i < 4; ++i) Place(d.frameOptions[i], 292, 400 + 20 * i);
    for (int16_t id = 1; id <= 16; ++id) SetProperty(id, PropDrawn, 1);
  }
  static void Place(Element& e, int x, int y) {
    e.AbsLeft = static_cast<int16_t>(x);
    e.AbsTop = static_cast<int16_t>(y);
    e.Shown = 1;
  }
  void Press(int16_t id) {
    SetProperty(id, PropLMDown, -1);
    FocusAndActivate(id);
  }
  DemoElements d;
};

struct HitCase {
  int16_t x, y, expected;
  const char* what;
};

TEST_F(ElementsFocus, HitTestIsStrictOnEveryEdge) {
  const HitCase cases[] = {
      {0, 300, 0, "screen's left column is outside the desktop"},
      {300, 0, 0, "screen's top row"},
      {1, 1, kDesktop, "desktop just inside"},
      {799, 599, kDesktop, "desktop's last inner pixel"},
      {200, 300, kDesktop, "Form1's left edge belongs below"},
      {300, 200, kDesktop, "Form1's top edge"},
      {201, 201, kForm1, "Form1 just inside"},
      {400, 230, kDesktop, "Form1's right edge"},
      {212, 240, kForm1, "button's left edge"},
      {213, 240, kButton, "button just inside"},
      {311, 240, kButton, "button's last column"},
      {312, 240, kForm1, "button's right edge"},
      {213, 255, kForm1, "button's bottom edge"},
      {12, 50, kDesktop, "frame 1's left edge"},
      {13, 50, kFrame1, "inside frame 1"},
      {260, 260, kForm2, "Form2 over Form1"},
      {280, 280, kForm3, "Form3 on top"},
      {295, 410, kFrameOption1, "option box inside a frame"},
      {285, 398, kOptionFrame, "frame between its option boxes"},
  };
  for (const HitCase& c : cases)
    EXPECT_EQ(HitTest(c.x, c.y), c.expected) << c.what;
}

TEST_F(ElementsFocus, OverlappingControlsGiveTheHighestId) {
  // Lay an option box of Form3's group over frame 12: the frame, created
  // later, wins; its own box, later still, wins inside it.
  Place(d.options[3], 282, 385);
  EXPECT_EQ(HitChildren(kForm3, 295, 390), kOptionFrame);
  EXPECT_EQ(HitChildren(kForm3, 295, 410), kFrameOption1);
  // Hidden controls are not hit.
  d.frameOptions[0].Shown = 0;
  EXPECT_EQ(HitTest(295, 410), kOptionFrame);
  // Invisible forms are passed over.
  d.form3.Visible = 0;
  EXPECT_EQ(HitTest(280, 280), kForm2);
}

TEST_F(ElementsFocus, APressOnALowerFormBringsItToTheTop) {
  EXPECT_EQ(HitTest(260, 260), kForm2);
  Press(kForm1);
  EXPECT_EQ(Stacking(), (std::vector<int16_t>{1, 5, 7, 3}));
  EXPECT_EQ(HitTest(260, 260), kForm1);
  EXPECT_EQ(HitTest(280, 280), kForm1);
}

TEST_F(ElementsFocus, PressOnButtonWhileAnotherFormIsActive) {
  Press(6);  // the check box on Form2: focus and activation go there
  ASSERT_EQ(FocusId, kCheck);
  ASSERT_EQ(ActiveForm, kForm2);
  for (int16_t id = 1; id <= 16; ++id) {
    SetProperty(id, PropDrawn, 1);
    SetProperty(id, PropGotFocus, 0);
  }

  Press(kButton);
  EXPECT_EQ(FocusId, kButton);
  EXPECT_EQ(ActiveForm, kForm1);
  EXPECT_EQ(d.check.LostFocus, -1);
  EXPECT_EQ(d.button.GotFocus, -1);
  EXPECT_EQ(d.form2.LostFocus, -1);
  EXPECT_EQ(d.form1.GotFocus, -1);
  EXPECT_EQ(d.form1.LostFocus, 0);
  EXPECT_EQ(Stacking(), (std::vector<int16_t>{1, 7, 5, 3}));
  for (int16_t id : {kForm1, kButton, kForm2, kCheck})
    EXPECT_EQ(GetProperty(id, PropDrawn), 0) << id;
  for (int16_t id : {kDesktop, kFrame1, kForm3, kOption1})
    EXPECT_EQ(GetProperty(id, PropDrawn), 1) << id;

  // A second press on the focused element changes nothing.
  d.form2.LostFocus = 0;
  d.button.GotFocus = 0;
  Press(kButton);
  EXPECT_EQ(d.button.GotFocus, 0);
  EXPECT_EQ(d.form2.LostFocus, 0);
}

TEST_F(ElementsFocus, AFormPressedItselfIsActivatedNotFocused) {
  Press(kForm3);
  EXPECT_EQ(FocusId, kForm3);
  EXPECT_EQ(ActiveForm, kForm3);
  EXPECT_EQ(d.form3.GotFocus, -1);  // from the activation
  // Pressing the form again elsewhere: no flags, no marks.
  d.form3.GotFocus = 0;
  d.form3.Drawn = 1;
  Press(kForm3);
  EXPECT_EQ(d.form3.GotFocus, 0);
  EXPECT_EQ(d.form3.Drawn, 1);
  // Leaving a focused form for a control raises no LostFocus on the form
  // as the focus holder, only as the deactivated form.
  Press(kButton);
  EXPECT_EQ(d.form3.LostFocus, -1);
  EXPECT_EQ(ActiveForm, kForm1);
}

TEST_F(ElementsFocus, DesktopPressesMoveTheFocusButNotTheActiveForm) {
  Press(kForm1);
  Press(kFrame1);
  EXPECT_EQ(FocusId, kFrame1);
  EXPECT_EQ(d.frame1.GotFocus, -1);
  EXPECT_EQ(ActiveForm, kForm1);
  Press(kDesktop);
  EXPECT_EQ(FocusId, kDesktop);
  EXPECT_EQ(ActiveForm, kForm1);
  EXPECT_EQ(d.desktop.GotFocus, 0);
  EXPECT_EQ(Stacking(), (std::vector<int16_t>{1, 5, 7, 3}));
}

TEST_F(ElementsFocus, AnElementWithNoReachableFormActivatesNothing) {
  Press(kForm2);
  // Eleven frames deep below Form1: FormOf yields 0.
  Element frames[11] = {};
  int16_t parent = kForm1;
  for (Element& f : frames) {
    CreateControl(&f, parent, KindFrame, 1, 0, 0, 10, 10, "");
    parent = f.Id;
  }
  const std::vector<int16_t> before = Stacking();
  Press(frames[10].Id);
  EXPECT_EQ(FocusId, frames[10].Id);
  EXPECT_EQ(ActiveForm, kForm2);
  EXPECT_EQ(Stacking(), before);
  EXPECT_EQ(d.form2.LostFocus, 0);
}

TEST_F(ElementsFocus, HoldingOffTheFocusedControlDropsTheFocus) {
  Press(kButton);
  d.button.Drawn = 1;
  d.button.LostFocus = 0;
  // Held over the form itself: the button loses the focus silently.
  d.form1.LMHold = -1;
  DropFocus(kForm1);
  EXPECT_EQ(FocusId, 0);
  EXPECT_EQ(d.button.Drawn, 0);
  EXPECT_EQ(d.button.LostFocus, 0);

  // A focused form is not dropped.
  Press(kForm2);
  d.check.LMHold = -1;
  DropFocus(kCheck);
  EXPECT_EQ(FocusId, kForm2);
  // Held over the focused element itself: nothing.
  Press(kCheck);
  d.check.LMHold = -1;
  DropFocus(kCheck);
  EXPECT_EQ(FocusId, kCheck);
}

}  // namespace
