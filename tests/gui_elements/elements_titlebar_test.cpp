// Title bars through RunPass: the one on the form of the focus is drawn in
// the active colour, every other one grey. Focus moves that activate no
// form (a press on the desktop, the held button dragged off the focused
// control, Tab from nothing, the focus given from code) must leave on the
// screen what a full repaint of the same state shows, and repaint no more
// than those title bars.
#include "elements_own.h"

#include "svga/raster.h"

namespace {

constexpr uint32_t Blue = 0x0000FF, Grey = 0x3C3C3C, InkColour = 0xFF00FF;

// One thing the user or the program does: a click at (x, y), or a press
// there dragged to (toX, toY) before the release, or a key, or SetFocus.
struct Act {
  enum What { Click, Drag, Key, Focus } what;
  int16_t x, y, toX, toY;
};
constexpr Act OnA = {Act::Click, 150, 300, 0, 0}, OnACheck = {Act::Click, 150, 170, 0, 0},
              OnB = {Act::Click, 500, 350, 0, 0}, OnDesktop = {Act::Click, 700, 80, 0, 0},
              OnDesktopBelowA = {Act::Click, 150, 450, 0, 0},
              OffAButton = {Act::Drag, 150, 140, 150, 300}, Tab = {Act::Key, 0, 0, 0, 0},
              FocusDesktop = {Act::Focus, DesktopId, 0, 0, 0},
              FocusBCheck = {Act::Focus, kBCheck, 0, 0, 0};

class TitleBars : public OwnElementsTest {
 protected:
  void SetUp() override {
    Start();
    ShowCursor();
    runInput = {};
  }
  void Do(const Act& a) {
    switch (a.what) {
      case Act::Click:
      case Act::Drag:
        Feed({MoveTo(a.x, a.y), Step(MouseStep::LeftDown)});
        RunPass(&runInput);
        if (a.what == Act::Drag) {
          Feed({MoveTo(a.toX, a.toY)});
          RunPass(&runInput);
        }
        Feed({Step(MouseStep::LeftUp)});
        RunPass(&runInput);
        break;
      case Act::Key:
        emu::InjectKey(KeyTab);
        RunPass(&runInput);
        break;
      case Act::Focus:
        SetFocus(a.x);
        break;
    }
  }
  // A point clear of the caption and the boxes in the title bar of the
  // desktop, of Form A (left of Form B) or of Form B.
  static uint32_t TitleOf(int16_t form) {
    if (form == DesktopId) return Pixel(400, 10);
    return form == kA ? Pixel(200, 110) : Pixel(400, 210);
  }
  // Spots of the program's own ink on the desktop and on Form A's face,
  // away from the title bars: only a repaint of the desktop or of the
  // whole form wipes them.
  static void Ink(bool onA) {
    FillRect(700, 400, 709, 409, InkColour);
    if (onA) FillRect(120, 330, 129, 339, InkColour);
  }
  static bool InkOnDesktop() { return Pixel(705, 405) == InkColour; }
  static bool InkOnA() { return Pixel(125, 335) == InkColour; }
  InputState runInput = {};
};

TEST_F(TitleBars, FocusMovesShowWhatAFullRepaintShows) {
  const struct {
    const char* what;
    std::vector<Act> acts;
    int16_t titled;  // the form whose title bar is blue, 0 for none
    bool formAStays;   // no activation repaints Form A
  } cases[] = {
      {"the desktop beside the active form", {OnDesktop}, DesktopId, true},
      {"the desktop below the active form", {OnACheck, OnDesktopBelowA}, DesktopId, true},
      {"the form's child after the desktop", {OnDesktop, OnACheck}, kA, true},
      {"the form itself after the desktop", {OnACheck, OnDesktop, OnA}, kA, true},
      {"another form after the desktop", {OnDesktop, OnB}, kB, false},
      {"another form", {OnB}, kB, false},
      {"the form's child", {OnACheck}, kA, true},
      {"back and forth", {OnB, OnDesktop, OnA, OnDesktop, OnB}, kB, false},
      // Held off the button, the focus is on nothing: no title bar is blue.
      {"the button, dragged off", {OffAButton}, 0, true},
      {"the form after its button was dragged off", {OffAButton, OnA}, kA, true},
      {"the desktop from code", {FocusDesktop}, DesktopId, true},
      {"another form's control from code after the desktop", {OnDesktop, FocusBCheck}, kB,
       false},
  };
  for (bool keyboard : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << (keyboard ? ", keyboard on" : ""));
      SetUp();
      EnableKeyboard(keyboard);
      Do(OnA);  // Form A active, the focus on it
      HideCursor();
      Ink(true);
      ShowCursor();
      for (const Act& a : c.acts) Do(a);
      EXPECT_EQ(FormOf(FocusId), c.titled);
      RunPass(&runInput);  // draws what the last step left due
      HideCursor();
      for (int16_t form : {DesktopId, kA, kB})
        EXPECT_EQ(TitleOf(form), form == c.titled ? Blue : Grey) << "title bar of " << form;
      EXPECT_TRUE(InkOnDesktop());
      if (c.formAStays) {
        EXPECT_TRUE(InkOnA());
      }
      const std::vector<uint8_t> now = Screen();
      MarkForRedraw(DesktopId);
      DrawAll();
      // The ink aside, which the repaint wipes.
      Ink(c.formAStays);
      EXPECT_TRUE(Screen() == now);
    }
  EnableKeyboard(false);
}

// Tab from nothing puts the focus back on the active form's first control.
TEST_F(TitleBars, TabFromNothingBringsTheActiveColourBack) {
  EnableKeyboard(true);
  Do(OnA);
  Do(OffAButton);
  ASSERT_EQ(FocusId, 0);
  Do(Tab);
  EXPECT_EQ(FormOf(FocusId), kA);
  RunPass(&runInput);
  HideCursor();
  EXPECT_EQ(TitleOf(kA), Blue);
  const std::vector<uint8_t> now = Screen();
  MarkForRedraw(DesktopId);
  DrawAll();
  EXPECT_TRUE(Screen() == now);
  EnableKeyboard(false);
}

}  // namespace
