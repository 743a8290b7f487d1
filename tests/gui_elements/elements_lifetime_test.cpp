// Hiding, showing and removing elements: what the screen and hit testing
// show afterwards, where focus and activation go, and that removed records
// are never read again (run under AddressSanitizer).
#include "elements_own.h"

#include <functional>
#include <string>

namespace {

class ElementsLifetime : public OwnElementsTest {
 protected:
  // The caption of what is hit on a 10-pixel grid: ids differ between a
  // layout and its reference, captions do not.
  static std::vector<std::string> HitMap() {
    std::vector<std::string> hits;
    for (int16_t y = 5; y < 600; y += 10)
      for (int16_t x = 5; x < 800; x += 10) hits.push_back(GetCaption(HitTest(x, y)));
    return hits;
  }
};

struct LayoutCase {
  const char* what;
  std::function<void(OwnElements&)> act;
  unsigned sameAsWithout;  // the reference layout
};

TEST_F(ElementsLifetime, HiddenOrRemovedIsAsIfNeverCreatedAndShownAsBefore) {
  const LayoutCase cases[] = {
      {"hide Form B", [](OwnElements& o) { HideElement(o.formB.Id); }, OmitFormB},
      {"remove Form B", [](OwnElements& o) { RemoveElement(o.formB.Id); }, OmitFormB},
      {"hide the button", [](OwnElements& o) { HideElement(o.button.Id); }, OmitButton},
      {"remove the button", [](OwnElements& o) { RemoveElement(o.button.Id); }, OmitButton},
      {"hide and show Form B",
       [](OwnElements& o) {
         HideElement(o.formB.Id);
         ShowElement(o.formB.Id);
       },
       OmitNone},
      {"hide and show Form A, below Form B",
       [](OwnElements& o) {
         HideElement(o.formA.Id);
         ShowElement(o.formA.Id);
       },
       OmitNone},
      {"hide and show the frame with its option boxes",
       [](OwnElements& o) {
         HideElement(o.frame.Id);
         ShowElement(o.frame.Id);
       },
       OmitNone},
      {"a hidden button stays hidden when its form comes back",
       [](OwnElements& o) {
         HideElement(o.button.Id);
         HideElement(o.formA.Id);
         ShowElement(o.formA.Id);
       },
       OmitButton},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.sameAsWithout);
    const std::vector<uint8_t> screen = Screen();
    const std::vector<std::string> hits = HitMap();
    Start();
    c.act(o);
    Redraw();
    EXPECT_TRUE(Screen() == screen);
    EXPECT_EQ(HitMap(), hits);
  }
}

struct FocusCase {
  const char* what;
  std::function<void(ElementsLifetime&)> act;
  int16_t focus, active;
  bool activated;  // Form A became the active form
};

TEST_F(ElementsLifetime, FocusAndActivationMoveAsAPressBelowWould) {
  const FocusCase cases[] = {
      {"remove the active Form B",
       [](ElementsLifetime& t) {
         t.Click(450, 300);
         RemoveElement(kB);
       },
       kA, kA, true},
      {"hide the active Form B",
       [](ElementsLifetime& t) {
         t.Click(450, 300);
         HideElement(kB);
       },
       kA, kA, true},
      {"hide the focused button",
       [](ElementsLifetime& t) {
         t.Click(150, 140);
         HideElement(kAButton);
       },
       kA, kA, false},
      {"remove the last visible form",
       [](ElementsLifetime& t) {
         HideElement(kB);
         t.ClickFormA();
         RemoveElement(kA);
       },
       kDesktop, 0, false},
      {"remove a form that holds neither",
       [](ElementsLifetime& t) {
         t.Click(450, 300);
         RemoveElement(kA);
       },
       kB, kB, false},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    c.act(*this);
    EXPECT_EQ(FocusId, c.focus);
    EXPECT_EQ(ActiveForm, c.active);
    Redraw();
    // The title bar is blue on the form that holds the focus.
    EXPECT_EQ(o.formA.GotFocus, c.activated ? FlagOn : 0);
    if (o.formA.Id != 0) {  // not removed
      EXPECT_EQ(Pixel(150, 110), c.active == kA ? 0x0000FFu : 0x3C3C3Cu);
    }
  }
}

TEST_F(ElementsLifetime, FreedRecordsAreNeverReadAndTheirIdsComeBackClean) {
  Start(OmitFormB);
  EnableKeyboard(true);
  EnableDoubleClicks(true);
  Element* form = new Element{};
  Element* check = new Element{};
  CreateForm(form, 1, 300, 200, 300, 200, "Form B");
  CreateControl(check, form->Id, KindCheck, 1, 10, 10, 120, 20, "Check B");
  ASSERT_EQ(form->Id, kB);
  Click(330, 240);  // the check: focus, activation and the last click in it
  ASSERT_EQ(FocusId, check->Id);
  RemoveElement(form->Id);
  EXPECT_EQ(form->Id, 0);
  EXPECT_EQ(check->Id, 0);
  delete check;
  delete form;

  // Everything that walks the table, the stacking list or the focus.
  Redraw();
  Click(330, 240);
  Click(330, 240);
  Keys(KeyTab, 3);
  Key(KeySpace);
  Key(KeyEscape);
  Pass();
  EXPECT_EQ(HitTest(450, 300), kDesktop);
  EXPECT_EQ(Pixel(450, 300), 0x000000u);

  Element again{}, control{};
  CreateForm(&again, 1, 500, 100, 200, 100, "Again");
  CreateControl(&control, again.Id, KindButton, 1, 10, 10, 80, 20, "New");
  EXPECT_EQ(again.Id, kB);
  EXPECT_EQ(control.Id, kBCheck);
  EXPECT_STREQ(GetCaption(kB), "Again");
  const int16_t stacking[4] = {StackingList[0], StackingList[1], StackingList[2],
                               StackingList[3]};
  EXPECT_EQ(stacking[0], kDesktop);
  EXPECT_EQ(stacking[1], kA);
  EXPECT_EQ(stacking[2], kB);
  EXPECT_EQ(stacking[3], 0) << "a duplicate entry";
  Redraw();
  EXPECT_EQ(HitTest(540, 135), kBCheck);
}

}  // namespace
