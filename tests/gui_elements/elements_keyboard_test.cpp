// The keyboard once a program switches it on: KeyPress and the key code,
// Tab order, Space as a click, Esc as the close box, typing into a text
// box and its caret; and nothing of it while it is off.
#include "elements_own.h"

#include <ostream>
#include <string>

namespace {

class ElementsKeyboard : public OwnElementsTest {
 protected:
  void SetUp() override {
    Start();
    HideElement(kB);  // Form A alone, so its checks toggle
    ClickFormA();     // active, with the focus on the form itself
  }
};

TEST_F(ElementsKeyboard, OffByDefaultTheKeyIsReadButNothingActsOnIt) {
  Key(KeyTab);
  EXPECT_EQ(LastKey, KeyTab);
  EXPECT_EQ(input.Key, KeyTab);
  EXPECT_EQ(FocusId, kA);
  EXPECT_EQ(o.formA.KeyPress, 0);
  Key(KeyEscape);
  EXPECT_EQ(o.formA.CloseClick, 0);

  EnableKeyboard(true);
  Key(0x1E61);  // 'a'
  EXPECT_EQ(o.formA.KeyPress, FlagOn);
  EXPECT_EQ(LastKey, 0x1E61);
  ClearEvents(current);
  PassUpToDispatch();  // no key in this pass
  EXPECT_EQ(o.formA.KeyPress, 0);
  EXPECT_EQ(LastKey, 0);
}

TEST_F(ElementsKeyboard, TabAndShiftTabFollowCreationOrderRoundTheForm) {
  EnableKeyboard(true);
  // The frame (5) and the label (8) never take the focus.
  const struct {
    uint16_t key;
    int16_t focus;
  } steps[] = {{KeyTab, kAButton},      {KeyTab, kACheck},   {KeyTab, kAOption1},
               {KeyTab, kAOption2},     {KeyTab, kATextBox}, {KeyTab, kAButton},
               {KeyShiftTab, kATextBox}, {KeyShiftTab, kAOption2}};
  int16_t before = kA;
  for (const auto& step : steps) {
    SCOPED_TRACE(::testing::Message() << "to " << step.focus);
    Key(step.key);
    EXPECT_EQ(FocusId, step.focus);
    EXPECT_EQ(GetProperty(step.focus, PropGotFocus), FlagOn);
    if (before != kA) {
      EXPECT_EQ(GetProperty(before, PropLostFocus), FlagOn);
    }
    EXPECT_EQ(GetProperty(before, PropKeyPress), FlagOn);  // the key's element
    before = step.focus;
  }
  // A hidden control is passed over.
  HideElement(kAOption1);
  Key(KeyShiftTab);
  EXPECT_EQ(FocusId, kACheck);
}

struct SpaceOutcome {
  int16_t click, value, change, otherOption;
  bool operator==(const SpaceOutcome& other) const {
    return click == other.click && value == other.value && change == other.change &&
           otherOption == other.otherOption;
  }
};

void PrintTo(const SpaceOutcome& s, std::ostream* out) {
  *out << "click " << s.click << ", value " << s.value << ", change " << s.change
       << ", other option " << s.otherOption;
}

TEST_F(ElementsKeyboard, SpaceOnAFocusedControlIsAMouseClick) {
  const struct {
    int16_t id, tabs, x, y;  // where a mouse click would go
    SpaceOutcome expected;
  } cases[] = {
      {kAButton, 1, 150, 140, {FlagOn, 0, 0, FlagOn}},
      {kACheck, 2, 150, 170, {FlagOn, FlagOn, FlagOn, FlagOn}},
      {kAOption2, 4, 150, 240, {FlagOn, FlagOn, FlagOn, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(GetCaption(c.id));
    // A mouse click, read at the release.
    SetUp();
    o.options[0].Value = FlagOn;
    Feed({MoveTo(c.x, c.y), Step(MouseStep::LeftDown)});
    Pass();
    Feed({Step(MouseStep::LeftUp)});
    PassUpToDispatch();
    const SpaceOutcome mouse = {GetProperty(c.id, PropLMClick),
                                GetProperty(c.id, PropValue),
                                GetProperty(c.id, PropChange), o.options[0].Value};
    // Space, with the mouse away.
    SetUp();
    o.options[0].Value = FlagOn;
    EnableKeyboard(true);
    Keys(KeyTab, c.tabs);
    ASSERT_EQ(FocusId, c.id);
    Key(KeySpace);
    const SpaceOutcome space = {GetProperty(c.id, PropLMClick),
                                GetProperty(c.id, PropValue),
                                GetProperty(c.id, PropChange), o.options[0].Value};
    EXPECT_EQ(space, c.expected);
    EXPECT_EQ(space, mouse);
  }
}

TEST_F(ElementsKeyboard, EscapeRequestsTheActiveFormsClose) {
  EnableKeyboard(true);
  Key(KeyEscape);
  EXPECT_EQ(o.formA.CloseClick, FlagOn);
  Key(0x1E61);
  EXPECT_EQ(o.formA.CloseClick, 0);  // for one pass
  // Without a close box too: the request is the program's to answer.
  o.formA.Style = StyleNoClose;
  Key(KeyEscape);
  EXPECT_EQ(o.formA.CloseClick, FlagOn);
}

TEST_F(ElementsKeyboard, ATextBoxTakesTypingBackspaceAndEnter) {
  EnableKeyboard(true);
  Keys(KeyTab, 5);
  ASSERT_EQ(FocusId, kATextBox);
  const struct {
    const char* start;
    uint16_t key;
    const char* text;
    int16_t change;
  } cases[] = {
      {"", 0x2348, "H", 0},           // 'H'
      {"H", 0x1769, "Hi", 0},         // 'i'
      {"Hi", KeySpace, "Hi ", 0},     // Space types, it does not click
      {"Hi", KeyBackspace, "H", 0},
      {"", KeyBackspace, "", 0},
      {"Hi", KeyEnter, "Hi", FlagOn},
      {"Hi", 0xE00D, "Hi", FlagOn},   // the keypad's Enter
      {"Hi", 0x4800, "Hi", 0},        // an arrow: no character
      {"Hi", 0x5300, "Hi", 0},        // Delete
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.key);
    SetCaption(kATextBox, c.start);
    Key(c.key);
    EXPECT_STREQ(GetCaption(kATextBox), c.text);
    EXPECT_EQ(o.textBox.Change, c.change);
    EXPECT_EQ(o.textBox.KeyPress, FlagOn);
  }
  // Full at CaptionMaxLength characters.
  const std::string full(CaptionMaxLength - 1, 'a');
  SetCaption(kATextBox, full.c_str());
  Key(0x3062);
  Key(0x2E63);
  EXPECT_EQ(std::string(GetCaption(kATextBox)), full + "b");
}

TEST_F(ElementsKeyboard, TheCaretFollowsTheTextWhileTheBoxHasTheFocus) {
  // Text starts at 276; the text's row is 162-175 in a box from y 160.
  EnableKeyboard(true);
  Keys(KeyTab, 5);
  Key(0x2348);
  Key(0x1769);
  Redraw();
  EXPECT_EQ(Pixel(292, 170), 0x000000u);  // after "Hi"
  EXPECT_EQ(Pixel(293, 170), 0x808080u);
  // A text wider than the box shows its end, the caret still inside.
  SetCaption(kATextBox, "abcdefghijklmnopqrst");
  MarkForRedraw(kATextBox);
  Redraw();
  EXPECT_EQ(Pixel(276 + 8 * 12, 170), 0x000000u);
  Key(KeyTab);
  Redraw();
  EXPECT_EQ(Pixel(276 + 8 * 12, 170), 0x808080u) << "a caret without the focus";
}

}  // namespace
