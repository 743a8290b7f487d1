// The look of elements, read back as pixels from video memory.
#include <algorithm>
#include <set>
#include <utility>

#include "render_fixture.h"
#include "svga/shapes.h"

using namespace render_test;

namespace {

struct Point {
  int x, y;
};

// The pixels of colour `colour` inside the rectangle, as a set.
std::set<std::pair<int, int>> PixelsOf(int32_t colour, int x1, int y1, int x2, int y2) {
  std::set<std::pair<int, int>> found;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Pixel(x, y) == colour) found.insert({x, y});
  return found;
}

class RenderForm : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScreen();
    Register(desktop, KindForm, 0, 0, 799, 599);
    desktop.Drawn = 1;
    id = Register(form, KindForm, 100, 50, 200, 150, "Form1");
  }
  Element desktop, form;
  int16_t id = 0;
};

struct PixelCase {
  const char* what;
  Point at;
  int32_t colour;
};

TEST_F(RenderForm, NormalFormHasBodyTitleBoxesAndGrip) {
  DrawElement(id);
  const PixelCase cases[] = {
      {"body top-left", {100, 50}, Light},
      {"body corner top-right ends dark", {300, 50}, Shadow},
      {"body corner bottom-left ends dark", {100, 200}, Shadow},
      {"body bottom-right", {300, 200}, Shadow},
      {"body left edge", {100, 150}, Light},
      {"body face", {150, 150}, Face},
      {"title bevel bottom edge", {150, 70}, Shadow},
      {"inactive title fill", {200, 60}, Shadow},
      {"first row under the title", {150, 71}, Face},
      // Close box at (282, 52), size 16: a cross three pixels thick.
      {"close top-left", {282, 52}, Light},
      {"close bottom-right", {298, 68}, Shadow},
      {"close cross", {284, 54}, Black},
      {"close cross thickened", {285, 54}, Black},
      {"close cross other diagonal", {284, 66}, Black},
      {"close face off the cross", {290, 54}, Face},
      // Maximise box at (262, 52): outline with a doubled top edge.
      {"maximise top-left", {262, 52}, Light},
      {"maximise outline top", {270, 54}, Black},
      {"maximise doubled top", {270, 55}, Black},
      {"maximise inside", {270, 56}, Face},
      {"maximise outline bottom-right", {276, 66}, Black},
      // Minimise box at (244, 52): a bar two rows high.
      {"minimise top-left", {244, 52}, Light},
      {"minimise bar upper row", {246, 65}, Black},
      {"minimise bar lower row", {257, 66}, Black},
      {"minimise above the bar", {250, 64}, Face},
      {"minimise right of the bar", {258, 66}, Face},
      {"free column between maximise and minimise", {261, 60}, Shadow},
      {"free columns between close and maximise", {279, 60}, Shadow},
      // Grip at (292, 192), size 8.
      {"grip top-left", {292, 192}, Light},
      {"grip bottom-right", {300, 200}, Shadow},
      {"grip vertical stroke", {294, 198}, Black},
      {"grip horizontal stroke", {298, 194}, Black},
      {"grip diagonal", {296, 196}, Black},
      {"grip face", {297, 197}, Face},
  };
  for (const PixelCase& c : cases)
    EXPECT_EQ(Pixel(c.at.x, c.at.y), c.colour) << c.what << " at (" << c.at.x << ", " << c.at.y << ")";
  EXPECT_EQ(form.Drawn, 1);
}

TEST_F(RenderForm, TitleTextStartsAtThreeThree) {
  DrawElement(id);
  // The caption's cells start at (103, 53): ink appears in them, never in
  // the columns left of them or the row above.
  EXPECT_FALSE(PixelsOf(Black, 103, 53, 142, 68).empty());
  EXPECT_TRUE(PixelsOf(Black, 101, 51, 102, 69).empty());
  EXPECT_TRUE(PixelsOf(Black, 101, 52, 240, 52).empty());
}

TEST_F(RenderForm, TitleIsBlueOnlyOnTheFormOfTheFocus) {
  Element button, other;
  const int16_t buttonId = Register(button, KindButton, 10, 10, 50, 20);
  button.Parent = id;
  const int16_t otherId = Register(other, KindForm, 400, 300, 100, 100);
  struct {
    const char* what;
    int16_t focus;
    int32_t fill;
  } cases[] = {
      {"no focus", 0, Shadow},
      {"the form itself", id, Title},
      {"a control inside it", buttonId, Title},
      {"another form", otherId, Shadow},
  };
  for (const auto& c : cases) {
    FocusId = c.focus;
    form.Drawn = 0;
    DrawElement(id);
    EXPECT_EQ(Pixel(200, 60), c.fill) << c.what;
    EXPECT_EQ(Pixel(100, 50), Light) << c.what;   // white top-left edge either way
    EXPECT_EQ(Pixel(200, 70), Shadow) << c.what;
  }
}

struct LookCase {
  const char* what;
  int16_t windowState, style;
  bool close, maximise, restore, minimise, grip;
};

TEST_F(RenderForm, BoxesFollowTheWindowStateAndStyle) {
  const LookCase cases[] = {
      {"normal", WindowNormal, 0, true, true, false, true, true},
      {"maximised", WindowMaximized, 0, true, false, true, true, false},
      {"minimised", WindowMinimized, 0, true, false, true, false, false},
      {"minimised keeps restore even without maximise", WindowMinimized, StyleNoMax, true,
       false, true, false, false},
      {"desktop style", WindowMaximized, 120, true, false, false, false, false},
      {"no close", WindowNormal, StyleNoClose, false, true, false, true, true},
      {"no size", WindowNormal, StyleNoSize, true, true, false, true, false},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.what);
    FillRect(0, 0, 799, 599, Black);
    form.WindowState = c.windowState;
    form.Style = c.style;
    form.Drawn = 0;
    DrawElement(id);
    EXPECT_EQ(Pixel(282, 52) == Light, c.close);
    EXPECT_EQ(Pixel(262, 52) == Light, c.maximise || c.restore);
    EXPECT_EQ(Pixel(270, 55) == Black, c.maximise);  // doubled top edge
    // Restore: two outlines, lower left and upper right.
    EXPECT_EQ(Pixel(263, 66) == Black && Pixel(276, 54) == Black, c.restore);
    EXPECT_EQ(Pixel(244, 52) == Light, c.minimise);
    EXPECT_EQ(Pixel(292, 192) == Light, c.grip);
  }
}

TEST_F(RenderForm, RestoreGlyphOutlinesAtTheirCorners) {
  form.WindowState = WindowMaximized;
  DrawElement(id);
  // s = 16 at (262, 52): (263, 66)-(271, 58) and (268, 62)-(276, 54).
  const Point ink[] = {{263, 66}, {271, 66}, {263, 58}, {271, 58},
                       {268, 62}, {276, 62}, {268, 54}, {276, 54}};
  for (const Point& p : ink) EXPECT_EQ(Pixel(p.x, p.y), Black) << p.x << ", " << p.y;
  EXPECT_EQ(Pixel(265, 60), Face);
  EXPECT_EQ(Pixel(273, 57), Face);
}

TEST_F(RenderForm, AlreadyDrawnFormsAreLeftAlone) {
  form.Drawn = 1;
  DrawElement(id);
  EXPECT_EQ(Pixel(100, 50), Black);
  EXPECT_EQ(Pixel(150, 150), Black);
}

class RenderControl : public ::testing::Test {
 protected:
  void SetUp() override { ResetScreen(); }
  Element e;
};

struct ButtonCase {
  const char* what;
  int16_t lmDown, style;
  int32_t topLeft, bottomRight;
  Point cell;  // top-left of the caption's first cell
};

TEST_F(RenderControl, ButtonCaptionFollowsPressAndAlignment) {
  const int32_t Ink = 0xFF0000, Paper = 0x00FF00;
  const ButtonCase cases[] = {
      {"raised, left", 0, 0, Light, Shadow, {2, 2}},
      {"raised, centred", 0, StyleCentre, Light, Shadow, {18, 2}},
      {"pressed, left", -1, 0, Shadow, Light, {4, 4}},
      {"pressed, centred", -1, StyleCentre, Shadow, Light, {19, 4}},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScreen();
    const int16_t id = Register(e, KindButton, 0, 0, 100, 20, "Button 1");
    e.ForeColor = Ink;
    e.BackColor = Paper;
    e.LMDown = c.lmDown;
    e.Style = c.style;
    // What the button must look like: its bevel and one line of text.
    DrawBevel(0, 0, 100, 20, c.topLeft, Paper, c.bottomRight);
    DrawText(int16_t(c.cell.x), int16_t(c.cell.y), "Button 1", Ink, Paper);
    const std::vector<int32_t> expected = Snapshot();
    FillRect(0, 0, 799, 599, Black);
    DrawElement(id);
    EXPECT_TRUE(SameScreen(expected, Snapshot()));
  }
}

TEST_F(RenderControl, CheckMarkIsFourStrokesInItsSquare) {
  const int16_t id = Register(e, KindCheck, 50, 50, 100, 20);
  DrawElement(id);
  // Unset: the 10 x 10 sunken square at (53, 53), nothing inside.
  EXPECT_EQ(Pixel(53, 53), Shadow);
  EXPECT_EQ(Pixel(63, 63), Light);
  EXPECT_TRUE(PixelsOf(Black, 53, 53, 63, 63).empty());

  e.Value = -1;
  e.Drawn = 0;
  DrawElement(id);
  EXPECT_EQ(Pixel(53, 53), Shadow);
  EXPECT_EQ(Pixel(63, 63), Light);
  std::set<std::pair<int, int>> tick;
  const int x = 53, y = 53;
  for (int i = 0; i <= 3; ++i) {
    tick.insert({x + 1 + i, y + 3 + i});  // (x+1, y+3)-(x+4, y+6)
    tick.insert({x + 1 + i, y + 4 + i});  // (x+1, y+4)-(x+4, y+7)
  }
  for (int i = 0; i <= 4; ++i) {
    tick.insert({x + 4 + i, y + 6 - i});  // (x+4, y+6)-(x+8, y+2)
    tick.insert({x + 4 + i, y + 7 - i});  // (x+4, y+7)-(x+8, y+3)
  }
  EXPECT_EQ(PixelsOf(Black, 53, 53, 63, 63), tick);
}

TEST_F(RenderControl, SetOptionBoxShowsADiscOfRadiusThree) {
  const int16_t id = Register(e, KindOptionBox, 50, 50, 100, 20);
  e.Value = -1;
  DrawElement(id);
  const int cx = 58, cy = 58;
  EXPECT_EQ(Pixel(53, 53), Shadow);  // the square is the check box's
  for (const Point& p : {Point{cx, cy}, Point{cx - 3, cy}, Point{cx + 3, cy}, Point{cx, cy - 3},
                         Point{cx, cy + 3}})
    EXPECT_EQ(Pixel(p.x, p.y), Black) << p.x << ", " << p.y;
  for (const Point& p : {Point{cx - 4, cy}, Point{cx + 4, cy}, Point{cx, cy - 4},
                         Point{cx, cy + 4}, Point{cx + 3, cy + 3}})
    EXPECT_EQ(Pixel(p.x, p.y), Face) << p.x << ", " << p.y;
}

TEST_F(RenderControl, BorderlessFrameDrawsOnlyItsCaption) {
  const int16_t id = Register(e, KindFrame, 10, 10, 200, 100, "Frame");
  e.Style = StyleNoBorder;
  e.ForeColor = 0xFF0000;
  // One line in (12, 12)-(208, 108): y = r(12 + 48 - 7.5) = 52, x = 12;
  // nothing else is drawn.
  DrawText(12, 52, "Frame", 0xFF0000, Face);
  const std::vector<int32_t> expected = Snapshot();
  FillRect(0, 0, 799, 599, Black);
  DrawElement(id);
  EXPECT_TRUE(SameScreen(expected, Snapshot()));
}

TEST_F(RenderControl, HiddenControlIsNotDrawnButMarkedDrawn) {
  const int16_t id = Register(e, KindButton, 10, 10, 50, 20, "B");
  e.Shown = 0;
  DrawElement(id);
  EXPECT_EQ(Pixel(10, 10), Black);
  EXPECT_EQ(Pixel(30, 20), Black);
  EXPECT_EQ(e.Drawn, 1);
}

// Each glyph in a box of size 16 at (100, 100): pixels in the glyph colour
// and pixels that must keep the face.
struct GlyphCase {
  int16_t glyph;
  std::vector<Point> ink, face;
};

TEST(RenderGlyphBox, EveryGlyphAtItsGeometry) {
  const int32_t Ink = 0xFF00FF;
  const int x = 100, y = 100;
  const GlyphCase cases[] = {
      {GlyphNone, {}, {{108, 108}, {102, 102}}},
      {GlyphClose, {{102, 102}, {114, 114}, {102, 114}, {114, 102}, {103, 102}, {102, 103}},
       {{104, 102}, {108, 102}}},
      {GlyphMaximize, {{102, 102}, {114, 114}, {108, 103}}, {{108, 104}}},
      {GlyphRestore, {{101, 114}, {109, 106}, {106, 110}, {114, 102}}, {{103, 112}, {111, 104}}},
      {GlyphMinimize, {{102, 114}, {113, 113}}, {{102, 112}, {114, 114}}},
      {GlyphCheck, {{101, 103}, {107, 109}, {107, 110}, {114, 102}, {114, 103}}, {{101, 105}}},
      {GlyphDot, {{108, 108}, {102, 108}, {114, 108}, {108, 102}}, {{101, 108}, {115, 108}}},
      {GlyphUp, {{102, 113}, {108, 103}, {114, 113}, {108, 113}}, {{108, 102}}},
      {GlyphDown, {{102, 103}, {108, 113}, {114, 103}, {108, 103}}, {{108, 114}}},
      {GlyphLeft, {{103, 108}, {113, 114}, {113, 102}, {113, 108}}, {{102, 108}}},
      {GlyphRight, {{103, 102}, {113, 108}, {103, 114}, {103, 108}}, {{114, 108}}},
      {GlyphGrip, {{102, 102}, {102, 114}, {114, 102}, {108, 108}}, {{104, 104}, {110, 110}}},
      {42, {}, {{108, 108}, {102, 102}}},  // unknown codes: the empty box
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "glyph " << c.glyph);
    ResetScreen();
    DrawGlyphBox(x, y, 16, c.glyph, Light, Face, Ink, Shadow);
    EXPECT_EQ(Pixel(x, y), Light);
    EXPECT_EQ(Pixel(x + 16, y + 16), Shadow);
    for (const Point& p : c.ink) EXPECT_EQ(Pixel(p.x, p.y), Ink) << p.x << ", " << p.y;
    for (const Point& p : c.face) EXPECT_EQ(Pixel(p.x, p.y), Face) << p.x << ", " << p.y;
  }
}

TEST(RenderGlyphBox, HalvesRoundToEvenForOddSizes) {
  // s = 9: the dot is centred at r(x + 4.5) with radius r(2.5) = 2, so the
  // centre falls to 104 from x = 100 but rises to 106 from x = 101.
  ResetScreen();
  const int32_t Ink = 0xFF00FF;
  DrawGlyphBox(100, 100, 9, GlyphDot, Light, Face, Ink, Shadow);
  EXPECT_EQ(Pixel(104, 104), Ink);
  EXPECT_EQ(Pixel(102, 104), Ink);
  EXPECT_EQ(Pixel(106, 104), Ink);
  EXPECT_EQ(Pixel(107, 104), Face);
  EXPECT_EQ(Pixel(101, 104), Face);

  DrawGlyphBox(201, 201, 9, GlyphDot, Light, Face, Ink, Shadow);
  EXPECT_EQ(Pixel(206, 206), Ink);
  EXPECT_EQ(Pixel(208, 206), Ink);
  EXPECT_EQ(Pixel(203, 206), Face);
}

TEST(RenderBevel, CornersEndInTheBottomRightColour) {
  ResetScreen();
  DrawBevel(10, 10, 20, 15, Light, Face, Shadow);
  EXPECT_EQ(Pixel(10, 10), Light);
  EXPECT_EQ(Pixel(15, 10), Light);
  EXPECT_EQ(Pixel(10, 12), Light);
  EXPECT_EQ(Pixel(20, 10), Shadow);
  EXPECT_EQ(Pixel(10, 15), Shadow);
  EXPECT_EQ(Pixel(20, 15), Shadow);
  EXPECT_EQ(Pixel(11, 11), Face);
  EXPECT_EQ(Pixel(19, 14), Face);
  EXPECT_EQ(Pixel(21, 15), Black);
  EXPECT_EQ(Pixel(20, 16), Black);
}

}  // namespace
