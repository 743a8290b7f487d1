// Creation defaults, the desktop's geometry, the walk up to a form, redraw
// marking and the stacking order.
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

struct DesktopCase {
  int16_t w, h, savedWidth, savedHeight;
};

class ElementsDesktop : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(ElementsDesktop, TakesTheScreenAndHoldsTheWorkArea) {
  const DesktopCase c = GetParam();
  ResetToolkit(c.w, c.h);
  Element desktop = {};
  CreateForm(&desktop, 1, 5, 6, 7, 8, "Main Form");
  EXPECT_EQ(desktop.Id, 1);
  EXPECT_EQ(desktop.Kind, KindForm);
  EXPECT_EQ(desktop.Visible, 1);
  EXPECT_EQ(desktop.Shown, 1);
  EXPECT_EQ(desktop.Left, 0);
  EXPECT_EQ(desktop.Top, 0);
  EXPECT_EQ(desktop.Width, c.w);
  EXPECT_EQ(desktop.Height, c.h);
  EXPECT_EQ(desktop.AbsLeft, 1);
  EXPECT_EQ(desktop.AbsTop, 20);
  EXPECT_EQ(desktop.SavedWidth, c.savedWidth);
  EXPECT_EQ(desktop.SavedHeight, c.savedHeight);
  EXPECT_EQ(desktop.Style, 120);
  EXPECT_EQ(desktop.WindowState, WindowMaximized);
  // Parent and colours keep the record's contents: a black desktop.
  EXPECT_EQ(desktop.Parent, 0);
  EXPECT_EQ(desktop.BackColor, 0);
  EXPECT_STREQ(GetCaption(1), "Main Form");
  EXPECT_EQ(Stacking(), std::vector<int16_t>{1});
}

INSTANTIATE_TEST_SUITE_P(Elements, ElementsDesktop,
                         ::testing::Values(DesktopCase{800, 600, 798, 560},
                                           DesktopCase{640, 480, 638, 440}));

class ElementsTree : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToolkit();
    CreateDemoElements(d);
  }
  DemoElements d;
};

TEST_F(ElementsTree, CreationSetsKindsColoursAndParents) {
  EXPECT_EQ(d.form1.Id, 3);
  EXPECT_EQ(d.frameOptions[3].Id, 16);
  EXPECT_EQ(d.form1.Parent, 1);
  EXPECT_EQ(d.form1.Left, 200);
  EXPECT_EQ(d.form1.Style, 0);
  EXPECT_EQ(d.form1.WindowState, WindowNormal);
  EXPECT_EQ(d.form1.TopLeftColor, 0xFFFFFF);
  EXPECT_EQ(d.form1.BottomRightColor, 0x3C3C3C);
  // Buttons raised, every other control sunken; all grey.
  EXPECT_EQ(d.button.TopLeftColor, 0xFFFFFF);
  EXPECT_EQ(d.button.BottomRightColor, 0x3C3C3C);
  for (const Element* e : {&d.frame1, &d.check, &d.options[2], &d.frameOptions[0]}) {
    EXPECT_EQ(e->TopLeftColor, 0x3C3C3C);
    EXPECT_EQ(e->BottomRightColor, 0xFFFFFF);
    EXPECT_EQ(e->BackColor, 0x808080);
    EXPECT_EQ(e->Shown, 0);  // until the first drawing pass
  }
  EXPECT_EQ(d.frameOptions[0].Parent, kOptionFrame);
  EXPECT_EQ(Stacking(), (std::vector<int16_t>{1, 3, 5, 7}));
  EXPECT_STREQ(GetCaption(kOptionFrame), "Options in Frame\r");
}

TEST_F(ElementsTree, FormOfWalksUpToTheForm) {
  EXPECT_EQ(FormOf(kForm1), kForm1);
  EXPECT_EQ(FormOf(kDesktop), kDesktop);
  EXPECT_EQ(FormOf(kFrame1), kDesktop);
  EXPECT_EQ(FormOf(kButton), kForm1);
  EXPECT_EQ(FormOf(kFrameOption1 + 2), kForm3);
  EXPECT_EQ(FormOf(0), 0);
  EXPECT_EQ(FormOf(101), 0);
  EXPECT_EQ(FormOf(17), 0);  // unregistered
}

TEST_F(ElementsTree, FormOfGivesUpAfterTenSteps) {
  // A chain of frames eleven deep below Form1: the last is out of reach.
  Element frames[11] = {};
  int16_t parent = kForm1;
  for (Element& f : frames) {
    CreateControl(&f, parent, KindFrame, 1, 0, 0, 10, 10, "");
    parent = f.Id;
  }
  EXPECT_EQ(FormOf(frames[8].Id), kForm1);  // 10 steps including itself
  EXPECT_EQ(FormOf(frames[9].Id), 0);
  // A loop in the parent chain ends too.
  frames[0].Parent = frames[1].Id;
  EXPECT_EQ(FormOf(frames[0].Id), 0);
}

TEST_F(ElementsTree, MarkForRedrawMarksTheSubtreeOnly) {
  for (int16_t id = 1; id <= 16; ++id) SetProperty(id, PropDrawn, 1);
  MarkForRedraw(kForm3);
  for (int16_t id = 1; id <= 16; ++id)
    EXPECT_EQ(GetProperty(id, PropDrawn), id >= kForm3 ? 0 : 1) << id;
  MarkForRedraw(kDesktop);
  for (int16_t id = 1; id <= 16; ++id) EXPECT_EQ(GetProperty(id, PropDrawn), 0);

  // A parent loop made by the application must not recurse for ever.
  d.frame1.Parent = kOptionFrame;
  d.optionFrame.Parent = kFrame1;
  for (int16_t id = 1; id <= 16; ++id) SetProperty(id, PropDrawn, 1);
  MarkForRedraw(kFrame1);
  EXPECT_EQ(d.optionFrame.Drawn, 0);
  EXPECT_EQ(d.frame1.Drawn, 0);
  // The loop hangs under no form any more: nothing outside it is marked.
  EXPECT_EQ(GetProperty(kDesktop, PropDrawn), 1);
  EXPECT_EQ(GetProperty(kForm1, PropDrawn), 1);

  // Ids outside the table mark nothing.
  for (int16_t id : {0, -1, 101, 32767}) MarkForRedraw(id);
  EXPECT_EQ(GetProperty(kDesktop, PropDrawn), 1);
}

TEST_F(ElementsTree, BringToFrontMovesTheFormToTheTop) {
  BringToFront(kForm1);
  EXPECT_EQ(Stacking(), (std::vector<int16_t>{1, 5, 7, 3}));
  BringToFront(kForm1);  // already on top
  EXPECT_EQ(Stacking(), (std::vector<int16_t>{1, 5, 7, 3}));
  BringToFront(kForm2);
  EXPECT_EQ(Stacking(), (std::vector<int16_t>{1, 7, 3, 5}));
  // Forms not in the list, the desktop and 0 leave it alone.
  for (int16_t id : {0, 1, 2, 50})
    BringToFront(id);
  EXPECT_EQ(Stacking(), (std::vector<int16_t>{1, 7, 3, 5}));
}

TEST_F(ElementsTree, AFullStackingListKeepsItsFormsAndLeavesOutTheRest) {
  static Element forms[60];
  for (Element& f : forms) CreateForm(&f, 1, 0, 0, 100, 100, "f");
  // 4 demo forms + 47 more fill the 51 entries; the rest stay out.
  EXPECT_EQ(StackingList[50], forms[46].Id);
  EXPECT_EQ(forms[47].Kind, KindForm);
  for (int16_t id : StackingList) EXPECT_NE(id, forms[47].Id);

  BringToFront(kForm1);
  EXPECT_EQ(StackingList[50], kForm1);
  EXPECT_EQ(StackingList[49], forms[46].Id);
  EXPECT_EQ(StackingList[1], kForm2);
  BringToFront(StackingList[50]);
  EXPECT_EQ(StackingList[50], kForm1);
}

TEST_F(ElementsTree, AFullTableMakesInertElements) {
  static Element more[90];
  for (Element& e : more) CreateControl(&e, kForm1, KindButton, 1, 0, 0, 5, 5, "x");
  EXPECT_EQ(more[83].Id, 100);
  EXPECT_EQ(more[84].Id, 0);
  EXPECT_EQ(more[84].Kind, 0);  // nothing stored in the record
  EXPECT_STREQ(GetCaption(0), "");  // nor as a caption
  Element form = {};
  CreateForm(&form, 1, 1, 1, 50, 50, "late");
  EXPECT_EQ(form.Id, 0);
  EXPECT_EQ(form.Kind, 0);
  EXPECT_EQ(Stacking(), (std::vector<int16_t>{1, 3, 5, 7}));
}

}  // namespace
