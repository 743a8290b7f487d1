// Event flags from pairs of samples: the transition table row by row, the
// resets around it, and the end-of-pass reset of every other element.
#include <gtest/gtest.h>

#include "elements_fixture.h"

namespace {

// The eight button flags in this order.
const int16_t kButtonFlags[8] = {PropLMDown, PropLMUp, PropLMClick, PropLMHold,
                                 PropRMDown, PropRMUp, PropRMClick, PropRMHold};

struct TransitionCase {
  int16_t previous, buttons;
  bool focused;
  // Per flag: '1' raised (-1), '0' reset, 'k' kept as it was.
  const char* effect;
};

class ElementsFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToolkit();
    CreateDemoElements(d);
  }
  DemoElements d;
};

TEST_F(ElementsFlags, TransitionTableSetsResetsAndKeepsButtonFlags) {
  const TransitionCase cases[] = {
      {0, 0, true, "00000000"},  {1, 1, true, "0001kkkk"},
      {0, 1, true, "10kkkkkk"},  {1, 0, true, "011kkkkk"},
      {1, 0, false, "01kkkkkk"}, {2, 2, true, "kkkk0001"},
      {0, 2, true, "kkkk10kk"},  {2, 0, true, "kkkk011k"},
      {2, 0, false, "kkkk01kk"}, {3, 3, true, "kkkkkkkk"},
      {0, 3, true, "kkkkkkkk"},  {1, 3, true, "kkkkkkkk"},
      {3, 0, true, "kkkkkkkk"},  {1, 2, true, "kkkkkkkk"},
      {2, 1, true, "kkkkkkkk"},  {4, 0, true, "kkkkkkkk"},
      {0, 4, true, "kkkkkkkk"},
  };
  for (const TransitionCase& c : cases) {
    for (int16_t before : {0, -1}) {
      SCOPED_TRACE(::testing::Message() << c.previous << " -> " << c.buttons
                                        << (c.focused ? " focused" : "")
                                        << " flags before " << before);
      for (int16_t p : kButtonFlags) SetProperty(kButton, p, before);
      FocusId = c.focused ? kButton : kCheck;
      UpdateMouseEvents(kButton, 5, 5, 5, 5, c.buttons, c.previous);
      for (int i = 0; i < 8; ++i) {
        const char e = c.effect[i];
        const int16_t expected = e == '1' ? -1 : e == '0' ? 0 : before;
        EXPECT_EQ(GetProperty(kButton, kButtonFlags[i]), expected) << "flag " << i;
      }
    }
  }
}

TEST_F(ElementsFlags, EachSampleResetsFocusFlagsAndFollowsMotion) {
  ActiveForm = kForm1;
  for (int16_t p : {PropLostFocus, PropGotFocus, PropChange}) SetProperty(kCheck, p, -1);
  for (int16_t p = PropLMDown; p <= PropResized; p += 2) SetProperty(kForm1, p, -1);
  d.check.Value = -1;

  UpdateMouseEvents(kCheck, 10, 9, 7, 7, 0, 0);
  EXPECT_EQ(d.check.MMove, -1);
  EXPECT_EQ(d.check.LostFocus, 0);
  EXPECT_EQ(d.check.GotFocus, 0);
  EXPECT_EQ(d.check.Change, 0);
  EXPECT_EQ(d.check.Value, -1);
  // The active form loses its one-sample flags; Restored, Moved and
  // Resized stay for ClearEvents.
  EXPECT_EQ(d.form1.LostFocus, 0);
  EXPECT_EQ(d.form1.GotFocus, 0);
  EXPECT_EQ(d.form1.CloseClick, 0);
  EXPECT_EQ(d.form1.Maximized, 0);
  EXPECT_EQ(d.form1.Minimized, 0);
  EXPECT_EQ(d.form1.Restored, -1);
  EXPECT_EQ(d.form1.Moved, -1);
  EXPECT_EQ(d.form1.Resized, -1);
  EXPECT_EQ(d.form1.LMDown, -1);  // not the current element

  // Both buttons: no button flag changes, motion still counts.
  UpdateMouseEvents(kCheck, 10, 10, 8, 7, 3, 3);
  EXPECT_EQ(d.check.MMove, -1);
  UpdateMouseEvents(kCheck, 10, 10, 8, 8, 3, 3);
  EXPECT_EQ(d.check.MMove, 0);
}

TEST_F(ElementsFlags, NoCurrentElementChangesNothing) {
  ActiveForm = kForm1;
  d.form1.GotFocus = -1;
  UpdateMouseEvents(0, 1, 0, 1, 0, 1, 0);
  EXPECT_EQ(d.form1.GotFocus, -1);
}

TEST_F(ElementsFlags, ClearEventsResetsEveryOtherElement) {
  for (int16_t id = 1; id <= 16; ++id)
    for (int16_t p = PropLMDown; p <= PropResized; p += 2) SetProperty(id, p, -1);
  d.form3.SavedWidth = 123;
  ClearEvents(kCheck);
  for (int16_t id = 1; id <= 16; ++id) {
    if (id == kCheck) continue;
    SCOPED_TRACE(id);
    for (int16_t p = PropLMDown; p <= PropGotFocus; p += 2)
      EXPECT_EQ(GetProperty(id, p), 0) << p;
    const bool form = GetProperty(id, PropKind) == KindForm;
    // A control keeps its Value (and owns nothing past it); a form loses
    // every window flag.
    for (int16_t p = PropValue; p <= PropResized; p += 2)
      EXPECT_EQ(GetProperty(id, p), form ? 0 : -1) << p;
  }
  EXPECT_EQ(d.form3.SavedWidth, 123);
  for (int16_t p = PropLMDown; p <= PropResized; p += 2)
    EXPECT_EQ(GetProperty(kCheck, p), -1) << p;

  ClearEvents(0);
  EXPECT_EQ(d.check.LMDown, 0);
  EXPECT_EQ(d.check.Value, -1);
}

}  // namespace
