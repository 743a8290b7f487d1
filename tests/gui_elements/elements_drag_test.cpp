// Title-bar moves and grip resizes driven through the emulated mouse, the
// states in which they are refused, and a button chord over the title bar.
#include "elements_machine.h"

#include <vector>

namespace {

class ElementsDrag : public ElementsMachineTest {
 protected:
  void SetUp() override {
    StartDesktop();
    // Form1 at (100, 50), 200 x 150: clear of the other forms.
    d.form1.Left = 100;
    d.form1.Top = 50;
    d.form1.Height = 150;
    Pass();
  }
  std::vector<uint8_t> Screen() const {
    const emu::VideoModeView mode = emu::CurrentVideoMode();
    return std::vector<uint8_t>(emu::VideoMemory(),
                                emu::VideoMemory() + mode.bytesPerScanLine * mode.height);
  }
  // A press at (x, y) with the given steps inside the drag.
  void Drag(int16_t x, int16_t y, std::initializer_list<MouseStep> inside) {
    dragSteps.assign(inside.begin(), inside.end());
    Feed({MoveTo(x, y), Step(MouseStep::LeftDown)});
    Pass();
  }
  void MarkAllDrawn() {
    for (int16_t id = 1; id <= 16; ++id) SetProperty(id, PropDrawn, 1);
  }
};

TEST_F(ElementsDrag, TitleBarDragMovesTheFormAndLeavesTheScreenClean) {
  const std::vector<uint8_t> before = Screen();
  Drag(150, 60, {MoveTo(250, 160), Step(MouseStep::LeftUp)});
  EXPECT_TRUE(dragSteps.empty());
  EXPECT_EQ(d.form1.Left, 200);
  EXPECT_EQ(d.form1.Top, 150);
  EXPECT_EQ(d.form1.Moved, -1);
  EXPECT_EQ(d.desktop.Drawn, 0);  // full repaint
  EXPECT_TRUE(Screen() == before) << "the outline left traces";

  Redraw();
  EXPECT_EQ(Pixel(250, 151), 0x0000FFu);  // its (active) title bar
  EXPECT_EQ(Pixel(250, 55), 0x000000u);   // the desktop where it was
  Pass();
  EXPECT_EQ(d.form1.Moved, -1);  // stays while the form is current
}

TEST_F(ElementsDrag, ADragEndingWhereItBeganMovesNothing) {
  MarkAllDrawn();
  Drag(150, 60, {MoveTo(180, 90), MoveTo(150, 60), Step(MouseStep::LeftUp)});
  EXPECT_EQ(d.form1.Left, 100);
  EXPECT_EQ(d.form1.Top, 50);
  EXPECT_EQ(d.form1.Moved, 0);
  EXPECT_EQ(d.desktop.Drawn, 1);
}

struct ResizeCase {
  int16_t releaseX, releaseY;
  int16_t width, height, resized;
};

TEST_F(ElementsDrag, GripDragResizesWithinTheMinimumSize) {
  const ResizeCase cases[] = {
      {345, 225, 250, 180, -1},  // larger
      {0, 195, 100, 150, -1},    // past the left edge: minimum width
      {295, 60, 200, 30, -1},    // 15 high: minimum height
      {295, 195, 200, 150, 0},   // released in place
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.releaseX << ", " << c.releaseY);
    d.form1.Width = 200;
    d.form1.Height = 150;
    d.form1.Resized = 0;
    Drag(295, 195, {MoveTo(c.releaseX, c.releaseY), Step(MouseStep::LeftUp)});
    EXPECT_EQ(d.form1.Width, c.width);
    EXPECT_EQ(d.form1.Height, c.height);
    EXPECT_EQ(d.form1.Resized, c.resized);
    EXPECT_EQ(d.form1.Left, 100);
    EXPECT_EQ(d.form1.Top, 50);
    Feed({MoveTo(150, 150)});
    Pass();
  }
}

TEST_F(ElementsDrag, AGripPressOnANarrowFormGrowsAndRepaintsIt) {
  d.form1.Width = 50;
  Pass();
  MarkAllDrawn();
  Drag(145, 195, {Step(MouseStep::LeftUp)});
  EXPECT_EQ(d.form1.Width, 100);
  EXPECT_EQ(d.form1.Resized, 0);  // the mouse did not move
  EXPECT_EQ(d.desktop.Drawn, 0);  // but the screen must show the new size
}

TEST_F(ElementsDrag, OnlyNormalMovableFormsAreDragged) {
  struct {
    int16_t state, style;
    const char* what;
  } const cases[] = {
      {WindowMaximized, 0, "maximised"},
      {WindowNormal, StyleNoMove | StyleNoSize, "no move, no size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    d.form1.WindowState = c.state;
    d.form1.Style = c.style;
    for (auto [x, y] : {std::pair<int16_t, int16_t>{150, 60}, {295, 195}}) {
      Drag(x, y, {MoveTo(250, 160), Step(MouseStep::LeftUp)});
      EXPECT_EQ(dragSteps.size(), 2u) << "a drag started";
      Feed({Step(MouseStep::LeftUp)});
      Pass();
    }
    EXPECT_EQ(d.form1.Left, 100);
    EXPECT_EQ(d.form1.Width, 200);
  }
  // The desktop's title bar drags nothing.
  Drag(20, 5, {MoveTo(250, 160), Step(MouseStep::LeftUp)});
  EXPECT_EQ(current, kDesktop);
  EXPECT_EQ(dragSteps.size(), 2u);
  EXPECT_EQ(d.desktop.Left, 0);
}

TEST_F(ElementsDrag, AChordOverTheTitleBarNeverDragsWithNoButtonHeld) {
  // Left down starts a drag; right down ends it.
  Drag(150, 60, {Step(MouseStep::RightDown)});
  // Both held: the press flag is still up and the left button is held, so
  // a drag starts again; releasing left ends it.
  dragSteps = {Step(MouseStep::LeftUp)};
  Pass();
  EXPECT_TRUE(dragSteps.empty());
  // Right alone, then nothing: the press flag stays up (no table row for
  // these pairs), but no drag may start without the left button.
  Pass();
  Feed({Step(MouseStep::RightUp)});
  Pass();
  EXPECT_EQ(d.form1.LMDown, -1);
  Feed({MoveTo(160, 70)});
  Pass();
  EXPECT_LT(starvedWaits, 100) << "a drag waited with no button held";
  EXPECT_EQ(d.form1.Left, 100);
  EXPECT_EQ(d.form1.Top, 50);
  EXPECT_EQ(d.form1.Moved, 0);
}

}  // namespace
