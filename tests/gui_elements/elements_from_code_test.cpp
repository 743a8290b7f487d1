// What a program does from code and through RunPass: SetFocus and
// ActivateForm raise what a press raises, Enter presses a form's default
// button unless the focused element uses it, and RunPass is the plain main
// loop's pass, drawing only when something is pending and leaving the
// flags readable until its next call.
#include "elements_own.h"

#include <string.h>

#include <ostream>
#include <vector>

#include "gui/render.h"

namespace {

// The focus, the activation, the top form and the focus flags of every
// element: what a press changes, and so what SetFocus must change alike.
struct FocusState {
  int16_t focus, active, top;
  std::vector<int16_t> gotFocus, lostFocus;
  bool operator==(const FocusState& o) const {
    return focus == o.focus && active == o.active && top == o.top &&
           gotFocus == o.gotFocus && lostFocus == o.lostFocus;
  }
};

void PrintTo(const FocusState& s, std::ostream* out) {
  *out << "focus " << s.focus << ", active " << s.active << ", top " << s.top
       << ", GotFocus on";
  for (size_t id = 0; id < s.gotFocus.size(); ++id)
    if (s.gotFocus[id]) *out << ' ' << id + 1;
  *out << ", LostFocus on";
  for (size_t id = 0; id < s.lostFocus.size(); ++id)
    if (s.lostFocus[id]) *out << ' ' << id + 1;
}

FocusState Now() {
  FocusState s{FocusId, ActiveForm, 0, {}, {}};
  for (int16_t id : StackingList)
    if (id != 0) s.top = id;
  for (int16_t id = 1; id <= kBCheck; ++id) {
    s.gotFocus.push_back(GetProperty(id, PropGotFocus));
    s.lostFocus.push_back(GetProperty(id, PropLostFocus));
  }
  return s;
}

class ElementsFromCode : public OwnElementsTest {
 protected:
  // Form A active and on top, the focus where a click put it.
  void StartWithFocusOn(int16_t x, int16_t y) {
    Start();
    Click(x, y);
    ClearEvents(0);
  }
  // The title bar's fill, just right of the caption's start.
  uint32_t TitleFill(const Element& form) {
    return Pixel(form.Left + 200, form.Top + 2);
  }
};

struct Place {
  int16_t id, x, y;
  const char* what;
};
// Where a press lands on each element (Form A's client origin is (102,
// 120), Form B's (302, 220)).
const Place kPlaces[] = {
    {kAButton, 150, 140, "Form A's button"}, {kACheck, 150, 170, "Form A's check box"},
    {kATextBox, 300, 170, "Form A's text box"}, {kA, 150, 300, "Form A itself"},
    {kB, 500, 350, "Form B itself"},           {kBCheck, 420, 240, "Form B's check box"},
    {DesktopId, 700, 500, "the desktop"},
};

TEST_F(ElementsFromCode, SetFocusRaisesWhatAPressRaises) {
  const Place starts[] = {kPlaces[0], kPlaces[3], kPlaces[5]};
  for (const Place& from : starts)
    for (const Place& to : kPlaces) {
      SCOPED_TRACE(::testing::Message() << "from " << from.what << " to " << to.what);
      StartWithFocusOn(from.x, from.y);
      Feed({MoveTo(to.x, to.y), Step(MouseStep::LeftDown)});
      PassUpToDispatch();
      ASSERT_EQ(current, to.id);
      const FocusState pressed = Now();

      StartWithFocusOn(from.x, from.y);
      SetFocus(to.id);
      EXPECT_EQ(Now(), pressed);
    }
}

TEST_F(ElementsFromCode, TheFocusFromCodeShowsTheActiveTitleBarAndCaret) {
  StartWithFocusOn(150, 300);  // Form A
  SetFocus(kBCheck);
  Redraw();
  EXPECT_EQ(TitleFill(o.formB), uint32_t(ColorTitle));
  EXPECT_EQ(TitleFill(o.formA), uint32_t(ColorShadow));
  SetFocus(kATextBox);
  Redraw();
  EXPECT_EQ(TitleFill(o.formA), uint32_t(ColorTitle));
  EXPECT_EQ(TitleFill(o.formB), uint32_t(ColorShadow));
  // The caret of the empty text box (272, 160)-(382, 180): 4 pixels in.
  EXPECT_EQ(Pixel(276, 165), uint32_t(o.textBox.ForeColor));
}

TEST_F(ElementsFromCode, ActivateForm) {
  const struct {
    const char* what;
    int16_t form;
    int16_t focus, active, top;  // afterwards
    bool flags;                  // any focus flag raised
  } cases[] = {
      {"another form: it takes the focus and comes to the front", kB, kB, kB, kB, true},
      {"the active form: the focus stays on its control", kA, kACheck, kA, kA, false},
      {"a control is no form", kBCheck, kACheck, kA, kA, false},
      {"no element", 0, kACheck, kA, kA, false},
      {"an id past the table", 300, kACheck, kA, kA, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithFocusOn(150, 170);  // Form A's check box
    ActivateForm(c.form);
    const FocusState s = Now();
    EXPECT_EQ(s.focus, c.focus);
    EXPECT_EQ(s.active, c.active);
    EXPECT_EQ(s.top, c.top);
    bool any = false;
    for (size_t i = 0; i < s.gotFocus.size(); ++i) any = any || s.gotFocus[i] || s.lostFocus[i];
    EXPECT_EQ(any, c.flags);
  }
  // Once the form is on top its title bar is the active one; the form it
  // covered goes grey.
  StartWithFocusOn(150, 170);
  ActivateForm(kB);
  EXPECT_EQ(o.checkB.LostFocus, 0);
  EXPECT_EQ(o.check.LostFocus, FlagOn);
  EXPECT_EQ(o.formA.LostFocus, FlagOn);
  EXPECT_EQ(o.formB.GotFocus, FlagOn);
  Redraw();
  EXPECT_EQ(TitleFill(o.formB), uint32_t(ColorTitle));
  EXPECT_EQ(TitleFill(o.formA), uint32_t(ColorShadow));
}

TEST_F(ElementsFromCode, HiddenElementsAreNotGivenTheFocus) {
  StartWithFocusOn(150, 170);
  HideElement(kB);
  ClearEvents(0);
  const FocusState before = Now();
  SetFocus(kBCheck);  // hidden with its form
  EXPECT_EQ(Now(), before);
  ActivateForm(kB);
  EXPECT_EQ(Now(), before);
  HideElement(kAButton);
  ClearEvents(0);
  SetFocus(kAButton);
  EXPECT_EQ(FocusId, kACheck);
}

TEST_F(ElementsFromCode, TheFocusCanBeGivenBeforeAnythingIsDrawn) {
  Start();
  // A new form and its controls, never drawn yet (their Shown is still 0).
  static Element form, frame, inFrame, hiddenFrame, inHidden;
  memset(&form, 0, sizeof form);
  memset(&frame, 0, sizeof frame);
  memset(&inFrame, 0, sizeof inFrame);
  memset(&hiddenFrame, 0, sizeof hiddenFrame);
  memset(&inHidden, 0, sizeof inHidden);
  CreateForm(&form, 1, 450, 50, 300, 200, "New");
  CreateControl(&frame, form.Id, KindFrame, 1, 10, 10, 150, 80, "");
  CreateControl(&inFrame, frame.Id, KindButton, 1, 10, 10, 80, 20, "In");
  CreateControl(&hiddenFrame, form.Id, KindFrame, 0, 10, 100, 150, 80, "");
  CreateControl(&inHidden, hiddenFrame.Id, KindButton, 1, 10, 10, 80, 20, "Hidden");
  ASSERT_EQ(inFrame.Shown, 0);
  SetFocus(inHidden.Id);  // its frame is not Visible
  EXPECT_NE(FocusId, inHidden.Id);
  SetFocus(inFrame.Id);
  EXPECT_EQ(FocusId, inFrame.Id);
  EXPECT_EQ(ActiveForm, form.Id);
  EXPECT_EQ(inFrame.GotFocus, FlagOn);
  Redraw();
  EXPECT_EQ(TitleFill(form), uint32_t(ColorTitle));
}

// Enter on Form A, whose default is its button ("OK"), with a second
// button, "Cancel", beside it.
class ElementsDefaultButton : public ElementsFromCode {
 protected:
  void SetUp() override {
    Start();
    memset(&cancel, 0, sizeof cancel);
    CreateControl(&cancel, kA, KindButton, 1, 10, 150, 100, 20, "Cancel");
    HideElement(kB);
    ClickFormA();
    SetDefaultButton(kA, kAButton);
    EnableKeyboard(true);
  }
  Element cancel;
};

TEST_F(ElementsDefaultButton, EnterPressesItUnlessTheFocusUsesEnter) {
  const struct {
    const char* what;
    int16_t focus;  // 0: leave it on Form A
    uint16_t key;
    int16_t okClick, cancelClick, textChange, checkValue;
  } cases[] = {
      {"on the form", 0, KeyEnter, FlagOn, 0, 0, 0},
      {"on a check box, which takes Space only", kACheck, KeyEnter, FlagOn, 0, 0, 0},
      {"the keypad's Enter", kACheck, 0xE00D, FlagOn, 0, 0, 0},
      {"Space on the check box is its own", kACheck, KeySpace, 0, 0, 0, FlagOn},
      {"a text box uses Enter", kATextBox, KeyEnter, 0, 0, FlagOn, 0},
      {"a focused button presses itself", 12, KeyEnter, 0, FlagOn, 0, 0},
      {"the default button itself", kAButton, KeyEnter, FlagOn, 0, 0, 0},
      {"another key", kACheck, 0x1E61, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.focus != 0) SetFocus(c.focus);
    Key(c.key);
    EXPECT_EQ(o.button.LMClick, c.okClick);
    EXPECT_EQ(cancel.LMClick, c.cancelClick);
    EXPECT_EQ(o.textBox.Change, c.textChange);
    EXPECT_EQ(o.check.Value, c.checkValue);
  }
}

TEST_F(ElementsDefaultButton, OneDefaultPerFormAndOnlyItsOwnButtons) {
  EXPECT_EQ(DefaultButton(kA), kAButton);
  EXPECT_NE(o.button.Style & StyleDefault, 0);
  SetDefaultButton(kA, cancel.Id);  // moves
  EXPECT_EQ(DefaultButton(kA), cancel.Id);
  EXPECT_EQ(o.button.Style & StyleDefault, 0);
  SetDefaultButton(kA, kBCheck);  // not a button
  SetDefaultButton(kA, kACheck);
  SetDefaultButton(kAButton, kAButton);  // not a form
  EXPECT_EQ(DefaultButton(kA), cancel.Id);
  EXPECT_EQ(DefaultButton(kAButton), 0);
  Key(KeyEnter);
  EXPECT_EQ(cancel.LMClick, FlagOn);

  // None, and a hidden one, press nothing.
  SetDefaultButton(kA, 0);
  EXPECT_EQ(DefaultButton(kA), 0);
  Key(KeyEnter);
  EXPECT_EQ(cancel.LMClick, 0);
  EXPECT_EQ(o.button.LMClick, 0);
  SetDefaultButton(kA, kAButton);
  HideElement(kAButton);
  Key(KeyEnter);
  EXPECT_EQ(o.button.LMClick, 0);

  // Being the default changes no pixel of the button.
  SetUp();
  ShowElement(kAButton);
  SetDefaultButton(kA, 0);
  Redraw();
  const std::vector<uint8_t> plain = Screen();
  SetDefaultButton(kA, kAButton);
  MarkForRedraw(kAButton);
  Redraw();
  EXPECT_EQ(Screen(), plain);
}

class ElementsRunPass : public OwnElementsTest {
 protected:
  void SetUp() override {
    Start();
    ShowCursor();
  }
};

TEST_F(ElementsRunPass, DrawsTheSameScreensAsThePlainPass) {
  // A press and release on Form A's check box, a move, a press on Form B:
  // each step through the plain order (cursor hidden and shown around every
  // DrawAll) and through RunPass, with the cursor on the screen.
  const std::vector<std::vector<MouseStep>> steps = {
      {MoveTo(150, 170)}, {Step(MouseStep::LeftDown)}, {Step(MouseStep::LeftUp)},
      {}, {MoveTo(500, 350)}, {Step(MouseStep::LeftDown)}, {Step(MouseStep::LeftUp)}, {},
  };
  std::vector<std::vector<uint8_t>> plain, run;
  for (const auto& step : steps) {
    for (const MouseStep& s : step) Feed({s});
    HideCursor();
    DrawAll();
    ShowCursor();
    SampleInput(&input);
    current = HitTest(input.X, input.Y);
    UpdateMouseEvents(current, input.X, input.PreviousX, input.Y, input.PreviousY,
                      input.Buttons, input.PreviousButtons);
    DispatchEvents(current, input.X, input.Y);
    ClearEvents(current);
    plain.push_back(Screen());
  }
  SetUp();
  InputState runInput = {};
  for (const auto& step : steps) {
    for (const MouseStep& s : step) Feed({s});
    RunPass(&runInput);
    run.push_back(Screen());
  }
  ASSERT_EQ(run.size(), plain.size());
  // The plain pass draws first and samples after: compare each RunPass
  // screen with the plain one of the same pass.
  for (size_t i = 0; i < run.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "pass " << i);
    EXPECT_TRUE(run[i] == plain[i]);
  }
  EXPECT_EQ(o.check.Value, FlagOn);
}

TEST_F(ElementsRunPass, AQuietPassLeavesTheCursorAlone) {
  InputState runInput = {};
  Feed({MoveTo(150, 300)});
  RunPass(&runInput);
  RunPass(&runInput);  // draws what the move marked, if anything
  // A hide would put these bytes back on the screen under the cursor.
  memset(CursorBackground + 4, 0x5A, CursorBufferBytes - 4);
  const std::vector<uint8_t> before = Screen();
  for (int i = 0; i < 3; ++i) RunPass(&runInput);
  EXPECT_TRUE(Screen() == before);
  EXPECT_EQ(CursorShown, 1);
  // Something to draw: the cursor goes out of the way and comes back.
  MarkForRedraw(kALabel);
  RunPass(&runInput);
  EXPECT_FALSE(Screen() == before);
  EXPECT_EQ(CursorShown, 1);
}

TEST_F(ElementsRunPass, FlagsStayUntilTheNextCallAndItReturnsWhatIsUnderTheMouse) {
  InputState runInput = {};
  Feed({MoveTo(150, 170), Step(MouseStep::LeftDown)});
  EXPECT_EQ(RunPass(&runInput), kACheck);
  EXPECT_EQ(PassCurrent, kACheck);
  Feed({Step(MouseStep::LeftUp)});
  RunPass(&runInput);
  EXPECT_EQ(o.check.LMClick, FlagOn);
  EXPECT_EQ(o.check.Change, FlagOn);
  // A press on the button: the check box, no longer under the mouse, keeps
  // its LostFocus until the next pass.
  Feed({MoveTo(150, 140), Step(MouseStep::LeftDown)});
  EXPECT_EQ(RunPass(&runInput), kAButton);
  EXPECT_EQ(o.check.LostFocus, FlagOn);
  EXPECT_EQ(o.button.GotFocus, FlagOn);
  RunPass(&runInput);
  EXPECT_EQ(o.check.LostFocus, 0);
  Feed({Step(MouseStep::LeftUp), MoveTo(700, 500)});
  EXPECT_EQ(RunPass(&runInput), DesktopId);
}

}  // namespace
