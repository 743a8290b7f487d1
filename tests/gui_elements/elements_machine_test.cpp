// The toolkit driven through the emulated mouse driver: sampling, the
// drawing pass, dispatch (pressed look, check boxes, option boxes) and the
// window drags.
#include "elements_machine.h"

#include <vector>

namespace {

constexpr uint32_t kBlack = 0x000000, kFace = 0x808080, kLight = 0xFFFFFF,
                   kShadow = 0x3C3C3C;

class ElementsMachine : public ElementsMachineTest {
 protected:
  void SetUp() override { StartDesktop(); }
  void Click(int16_t x, int16_t y) {
    Feed({MoveTo(x, y), Step(MouseStep::LeftDown)});
    Pass();
    Feed({Step(MouseStep::LeftUp)});
    Pass();
  }
};

TEST_F(ElementsMachine, SampleInputShiftsTheSampleAndTakesOneKey) {
  Feed({MoveTo(123, 45), Step(MouseStep::LeftDown)});
  SampleInput(&input);
  EXPECT_EQ(input.X, 123);
  EXPECT_EQ(input.Y, 45);
  EXPECT_EQ(input.Buttons, 1);
  EXPECT_EQ(input.PreviousButtons, 0);
  EXPECT_EQ(input.KeyWaiting, 0);

  Feed({MoveTo(130, 50), Step(MouseStep::RightDown)});
  emu::InjectKey(0x1C0D);
  SampleInput(&input);
  EXPECT_EQ(input.PreviousX, 123);
  EXPECT_EQ(input.PreviousY, 45);
  EXPECT_EQ(input.PreviousButtons, 1);
  EXPECT_EQ(input.X, 130);
  EXPECT_EQ(input.Buttons, 3);
  EXPECT_NE(input.KeyWaiting, 0);
  SampleInput(&input);
  EXPECT_EQ(input.KeyWaiting, 0);
}

TEST_F(ElementsMachine, DrawingPassLaysOutControlsAndPassesVisibilityDown) {
  d.optionFrame.Visible = 0;
  Pass();
  EXPECT_EQ(d.button.AbsLeft, 212);
  EXPECT_EQ(d.button.AbsTop, 235);
  EXPECT_EQ(d.optionFrame.AbsLeft, 282);
  EXPECT_EQ(d.optionFrame.AbsTop, 380);
  EXPECT_EQ(d.frameOptions[0].AbsLeft, 292);
  EXPECT_EQ(d.frameOptions[0].AbsTop, 400);
  EXPECT_EQ(d.frame1.AbsLeft, 12);
  EXPECT_EQ(d.frame1.AbsTop, 30);
  EXPECT_EQ(d.button.Shown, 1);
  // A hidden frame is not shown and neither are its option boxes, though
  // they are still positioned and marked drawn.
  EXPECT_EQ(d.optionFrame.Shown, 0);
  EXPECT_EQ(d.frameOptions[0].Shown, 0);
  EXPECT_EQ(d.frameOptions[0].Drawn, 1);
  EXPECT_EQ(HitTest(300, 410), kForm3);
  // Form3's face where the frame would be.
  EXPECT_EQ(Pixel(283, 381), kFace);

  // Controls follow a moved container at the next pass.
  d.form1.Left = 100;
  Pass();
  EXPECT_EQ(d.button.AbsLeft, 112);
}

TEST_F(ElementsMachine, EachFormIsDrawnOnlyInsideItsOwnRectangle) {
  d.button.Width = 300;  // reaches past Form1's right edge at x = 400
  Pass();
  EXPECT_EQ(Pixel(300, 245), kFace);
  EXPECT_EQ(Pixel(400, 245), kFace);   // Form1's last column is drawable
  EXPECT_EQ(Pixel(401, 245), kBlack);  // the desktop beside it
  EXPECT_EQ(Pixel(450, 245), kBlack);
}

TEST_F(ElementsMachine, MinimisedFormsHideTheirControls) {
  Pass();
  EXPECT_EQ(Pixel(262, 285), kShadow);  // the check box's sunken edge
  SetWindowState(kForm2, WindowMinimized);
  Pass();
  EXPECT_EQ(d.check.AbsLeft, 262);  // kept from the last pass
  EXPECT_EQ(d.check.Drawn, 0);  // marked by the repaint, but not drawn
  EXPECT_EQ(Pixel(150, 590), kShadow);  // its title bar, inactive
  // Where the check box was, Form1's face shows again.
  EXPECT_EQ(Pixel(262, 285), kFace);
}

TEST_F(ElementsMachine, AButtonLooksPressedWhileTheLeftButtonIsDown) {
  Pass();
  EXPECT_EQ(Pixel(220, 235), kLight);  // raised: light top edge
  Feed({MoveTo(230, 240), Step(MouseStep::LeftDown)});
  EXPECT_EQ(Pass(), kButton);
  EXPECT_EQ(FocusId, kButton);
  EXPECT_EQ(ActiveForm, kForm1);
  EXPECT_EQ(d.button.Drawn, 0);
  Pass();  // drawn sunken; now held
  EXPECT_EQ(Pixel(220, 235), kShadow);
  EXPECT_EQ(Pixel(212, 245), kShadow);
  EXPECT_EQ(Pixel(220, 255), kLight);
  EXPECT_EQ(d.button.LMHold, -1);
  EXPECT_EQ(d.button.Drawn, 1);  // holding marks nothing

  Feed({Step(MouseStep::LeftUp)});
  Pass();
  EXPECT_EQ(d.button.LMClick, -1);
  EXPECT_EQ(d.button.Drawn, 0);
  Redraw();
  EXPECT_EQ(Pixel(220, 235), kLight);
  EXPECT_EQ(Pixel(220, 255), kShadow);
}

TEST_F(ElementsMachine, ButtonsOffTheActiveFormDoNotLookPressed) {
  Element desktopButton = {};
  CreateControl(&desktopButton, kDesktop, KindButton, 1, 300, 10, 100, 20, "B");
  Pass();
  Feed({MoveTo(350, 40), Step(MouseStep::LeftDown)});
  EXPECT_EQ(Pass(), desktopButton.Id);
  EXPECT_EQ(FocusId, desktopButton.Id);
  Pass();  // drawn for the focus change
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  // The release repaints only buttons on the active form.
  EXPECT_EQ(desktopButton.LMUp, -1);
  EXPECT_EQ(desktopButton.Drawn, 1);
}

struct FlagRow {
  int16_t lmDown, lmUp, lmClick, lmHold, gotFocus;
};

TEST_F(ElementsMachine, PressAndReleaseOverAButtonSampleBySample) {
  Pass();
  Feed({MoveTo(230, 240), Step(MouseStep::LeftDown)});
  std::vector<FlagRow> rows;
  auto record = [&] {
    Pass();
    rows.push_back({d.button.LMDown, d.button.LMUp, d.button.LMClick, d.button.LMHold,
                    d.button.GotFocus});
  };
  record();
  Feed({Step(MouseStep::LeftUp)});
  record();
  record();
  const FlagRow expected[] = {{-1, 0, 0, 0, -1}, {0, -1, -1, 0, 0}, {0, 0, 0, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].lmDown, expected[i].lmDown);
    EXPECT_EQ(rows[i].lmUp, expected[i].lmUp);
    EXPECT_EQ(rows[i].lmClick, expected[i].lmClick);
    EXPECT_EQ(rows[i].lmHold, expected[i].lmHold);
    EXPECT_EQ(rows[i].gotFocus, expected[i].gotFocus);
  }
}

TEST_F(ElementsMachine, DraggingOffAPressedControlLosesTheClick) {
  Pass();
  Feed({MoveTo(230, 240), Step(MouseStep::LeftDown)});
  Pass();
  Feed({MoveTo(230, 300)});  // onto Form1's body, button held
  EXPECT_EQ(Pass(), kForm1);
  EXPECT_EQ(FocusId, 0);
  EXPECT_EQ(d.button.Drawn, 0);
  Feed({MoveTo(230, 240)});
  Pass();
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  EXPECT_EQ(d.button.LMUp, -1);
  EXPECT_EQ(d.button.LMClick, 0);
}

TEST_F(ElementsMachine, ACheckBoxTogglesOnEachClickOfItsActiveForm) {
  Pass();
  // The tick's first stroke starts at (x1 + 4, y1 + 6) of the box at
  // (262, 285); Form3 covers the box from x = 270 on until Form2 is active.
  EXPECT_EQ(Pixel(266, 291), kFace);
  Click(265, 295);
  EXPECT_EQ(d.check.Value, -1);
  EXPECT_EQ(d.check.Change, -1);
  Redraw();
  EXPECT_EQ(Pixel(266, 291), kBlack);
  Pass();
  EXPECT_EQ(d.check.Change, 0);  // one sample only

  Click(265, 295);
  EXPECT_EQ(d.check.Value, 0);
  EXPECT_EQ(d.check.Change, -1);
  Redraw();
  EXPECT_EQ(Pixel(266, 291), kFace);

  // Holding the button over it changes nothing until the release. (The
  // click flag outlives the release until a sample with no button, so the
  // press must not follow the release in the very next sample.)
  Pass();
  Feed({Step(MouseStep::LeftDown)});
  Pass();
  Pass();
  Pass();
  EXPECT_EQ(d.check.LMHold, -1);
  EXPECT_EQ(d.check.Value, 0);
}

TEST_F(ElementsMachine, ACheckBoxOnTheDesktopDoesNotToggle) {
  Element desktopCheck = {};
  CreateControl(&desktopCheck, kDesktop, KindCheck, 1, 300, 10, 100, 20, "C");
  Pass();
  Click(350, 40);
  EXPECT_EQ(FocusId, desktopCheck.Id);
  EXPECT_EQ(desktopCheck.LMClick, -1);
  EXPECT_EQ(desktopCheck.Value, 0);
  EXPECT_EQ(desktopCheck.Change, 0);
}

TEST_F(ElementsMachine, OptionBoxesAreExclusiveWithinTheirContainer) {
  d.options[0].Value = -1;
  d.frameOptions[1].Value = -1;
  Pass();
  // The third box of Form3's own group, at (282, 340).
  Feed({MoveTo(300, 345), Step(MouseStep::LeftDown)});
  Pass();
  Feed({Step(MouseStep::LeftUp)});
  for (int16_t id = 1; id <= 16; ++id) SetProperty(id, PropDrawn, 1);
  Pass();
  EXPECT_EQ(d.options[2].Value, -1);
  EXPECT_EQ(d.options[2].Change, -1);
  for (int i : {0, 1, 3}) {
    EXPECT_EQ(d.options[i].Value, 0);
    EXPECT_EQ(d.options[i].Change, 0);
  }
  for (const Element& e : d.options) EXPECT_EQ(e.Drawn, 0);
  EXPECT_EQ(d.frameOptions[1].Value, -1);  // the other group is untouched
  EXPECT_EQ(d.frameOptions[1].Drawn, 1);
  // The dot, radius 3, centred at (x1 + 8, y1 + 8).
  Redraw();
  EXPECT_EQ(Pixel(290, 348), kBlack);
  EXPECT_EQ(Pixel(290, 308), kFace);

  // Clicking it again re-affirms it.
  Pass();
  EXPECT_EQ(d.options[2].Change, 0);
  Click(300, 345);
  EXPECT_EQ(d.options[2].Change, -1);
  EXPECT_EQ(d.options[2].Value, -1);
}

// The client area is exactly what the frame and title bar leave of a form:
// all of it shows the form's face, and the pixel ring just around it does
// not; a control at (0, 0) sits where the area's corner says.
TEST_F(ElementsMachine, TheClientAreaIsTheFaceInsideTheFrameAndTitleBar) {
  StartDesktop(800, 600, false);
  Element desktop{}, form{}, corner{};
  CreateForm(&desktop, 1, 0, 0, 0, 0, "Desktop");
  CreateForm(&form, 1, 100, 80, 300, 200, "Form");
  form.BackColor = 0x00FF00;
  form.Style = StyleNoSize;  // the grip would lie in the area's corner
  CreateControl(&corner, form.Id, KindFrame, 1, 0, 0, 9, 9, "");
  corner.Style = StyleNoBorder;  // a caption box only: the face shows
  for (int16_t state : {WindowNormal, WindowMaximized}) {
    SCOPED_TRACE(state);
    SetWindowState(form.Id, state);
    Pass();
    const ClientArea a = FormClientArea(form.Id);
    EXPECT_EQ(a.Left, form.Left + 1);
    EXPECT_EQ(a.Top, form.Top + TitleHeight + 1);
    EXPECT_EQ(a.Width, form.Width - 1);
    EXPECT_EQ(a.Height, form.Height - TitleHeight - 1);
    long off = 0;
    for (int y = a.Top; y < a.Top + a.Height; ++y)
      for (int x = a.Left; x < a.Left + a.Width; ++x) off += Pixel(x, y) != 0x00FF00;
    EXPECT_EQ(off, 0) << "pixels of the area that are not the face";
    for (int x = a.Left - 1; x <= a.Left + a.Width; ++x) {
      EXPECT_NE(Pixel(x, a.Top - 1), 0x00FF00u) << x;
      EXPECT_NE(Pixel(x, a.Top + a.Height), 0x00FF00u) << x;
    }
    for (int y = a.Top - 1; y <= a.Top + a.Height; ++y) {
      EXPECT_NE(Pixel(a.Left - 1, y), 0x00FF00u) << y;
      EXPECT_NE(Pixel(a.Left + a.Width, y), 0x00FF00u) << y;
    }
    EXPECT_EQ(corner.AbsLeft, a.Left + 1);
    EXPECT_EQ(corner.AbsTop, a.Top - 1);
  }
  const ClientArea none = FormClientArea(corner.Id);
  EXPECT_EQ(none.Left | none.Top | none.Width | none.Height, 0);
}

}  // namespace
