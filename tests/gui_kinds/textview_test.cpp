// Text views as a user meets them: their pixels in each state against a
// reference image, tables of presses and keys read back as the first line
// and column shown and Change; scrolling that shows what a full repaint
// shows and leaves the form alone; misuse named in a debug build and drawn
// without reading past the lines.
#include <stdio.h>

#include "kinds_fixture.h"

namespace {

// Lines given by a function: "Line 0 ..." to "Line 9999 ...", 57
// characters each, made as they are asked for, with a count of the asks
// and the highest line asked for.
int linesAsked = 0;
int16_t highestAsked = -1;
const char* NumberedLine(int16_t line) {
  static char text[64];
  ++linesAsked;
  if (line > highestAsked) highestAsked = line;
  snprintf(text, sizeof text, "Line %-5d ----+----1----+----2----+----3----+----4----+-", line);
  return text;
}

// Thirty lines, the sixth of them 38 characters wide.
const char* ThirtyLines[30];
char thirtyText[30][48];

const char* const Prose[] = {
    "A text view shows lines the program gives it, wrapped at spaces when asked.",
    "",
    "Short line.",
    "Averyveryverylongwordthatdoesnotfitanywhereatall ends it.",
    "The last line.",
};

class TextViews : public KindsOnTrack {
 protected:
  void SetUp() override {
    KindsOnTrack::SetUp();
    memset(views, 0, sizeof views);
    for (int i = 0; i < 30; ++i) {
      snprintf(thirtyText[i], sizeof thirtyText[i], i == 5 ? "Line %02d is the widest of them, 38 wide" : "Line %02d", i);
      ThirtyLines[i] = thirtyText[i];
    }
    linesAsked = 0;
    highestAsked = -1;
    count_ = 0;
  }
  int16_t View(int16_t left, int16_t top, int16_t width, int16_t height,
               const char* const* lines, int16_t lineCount, bool wrap = false) {
    TextViewRecord& v = views[count_];
    v.Lines = lines;
    v.LineText = lines ? nullptr : NumberedLine;
    v.Count = lineCount;
    v.Wrap = wrap ? 1 : 0;
    CreateTextView(&records[count], &v, 2, 1, left, top, width, height);
    byId[records[count].Id] = &v;
    ++count_;
    return records[count++].Id;
  }
  TextViewRecord& Of(int16_t id) { return *byId[id]; }
  int16_t Top(int16_t id) { return GetProperty(id, PropValue); }
  TextViewRecord views[20];
  TextViewRecord* byId[MaxElements + 1] = {};
  int count_ = 0;
};

TEST_F(TextViews, EachStateAgainstItsReferenceImage) {
  // Lines that fit, no bars; 10,000 lines from a function scrolled to the
  // middle and across, both bars; thirty lines whose widest needs only the
  // horizontal bar's room taken; prose wrapped at spaces (a word longer
  // than a row broken at the edge); a view with no lines.
  View(10, 10, 120, 60, ThirtyLines, 3);
  const int16_t paged = View(140, 10, 240, 164, nullptr, 10000);
  View(10, 80, 120, 100, ThirtyLines, 30);
  View(140, 184, 240, 84, Prose, 5, true);
  View(10, 190, 120, 68, nullptr, 0);
  Settle();
  SetProperty(paged, PropValue, 4321);
  Of(paged).Column = 6;
  MarkForRedraw(paged);
  Redraw();
  EXPECT_EQ(Top(paged), 4321);
  EXPECT_EQ(Of(paged).Column, 6);
  // Only the lines in view were asked for once the widest was measured.
  EXPECT_EQ(highestAsked, 9999);
  linesAsked = 0;
  MarkForRedraw(paged);
  Redraw();
  EXPECT_EQ(linesAsked, 9);
  ExpectGolden("textviews.png", 100, 100, 400, 300);
}

// One view of 10,000 lines of 57 characters at (112, 130)-(312, 294): nine
// rows of 22 columns from (114, 132), the vertical bar on columns 295-311
// (rows 131-276, its down arrow from row 260), the horizontal one on rows
// 277-293 (columns 113-294, its right arrow from column 278), the corner
// between them.
class TextViewMouse : public TextViews {
 protected:
  void SetUp() override {
    TextViews::SetUp();
    view = View(10, 10, 200, 164, nullptr, 10000);
    Settle();
  }
  int16_t view = 0;
};

TEST_F(TextViewMouse, PressesOnTheBars) {
  const struct {
    const char* what;
    int16_t x, y;
    int16_t top, column;
  } cases[] = {
      {"the down arrow", 303, 270, 1, 0},
      {"the up arrow at the top does nothing", 303, 135, 0, 0},
      {"the track below the thumb pages a view", 303, 240, 9, 0},
      {"the right arrow", 288, 285, 0, 1},
      {"the left arrow at the first column does nothing", 118, 285, 0, 0},
      {"the track right of the thumb pages a view's columns", 250, 285, 0, 22},
      {"the text does nothing", 150, 150, 0, 0},
      {"the corner does nothing", 303, 285, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Feed({MoveTo(c.x, c.y), Step(MouseStep::LeftDown)});
    PassUpToDispatch();
    EXPECT_EQ(Top(view), c.top);
    EXPECT_EQ(Of(view).Column, c.column);
    EXPECT_EQ(GetProperty(view, PropChange), c.top != 0 || c.column != 0 ? FlagOn : 0);
    ClearEvents(current);
    Feed({Step(MouseStep::LeftUp)});
    Pass();
    EXPECT_EQ(MouseHolder, 0);
    EXPECT_EQ(Of(view).Down.Part, 0);
    EXPECT_EQ(Of(view).Across.Part, 0);
  }
}

TEST_F(TextViewMouse, EachThumbDragsItsOwnWayOnly) {
  // The vertical thumb dragged off the view, which holds the mouse: the
  // first line moves, the column stays; then the horizontal one to its end.
  Feed({MoveTo(303, 150), Step(MouseStep::LeftDown)});
  Pass();
  Feed({MoveTo(400, 150 + 60)});
  Pass();
  EXPECT_EQ(MouseHolder, view);
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  EXPECT_EQ(MouseHolder, 0);
  const int16_t top = Top(view);
  EXPECT_GT(top, 4000);
  EXPECT_LT(top, 6000);
  EXPECT_EQ(Of(view).Column, 0);
  Feed({MoveTo(140, 285), Step(MouseStep::LeftDown)});
  Pass();
  Feed({MoveTo(500, 400)});
  Pass();
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  EXPECT_EQ(MouseHolder, 0);
  EXPECT_EQ(Of(view).Column, 57 - 22);
  EXPECT_EQ(Top(view), top);
}

TEST_F(TextViews, KeysScrollAFocusedView) {
  // Nine rows and 22 columns in view: the last first line is 21, the last
  // first column 16.
  const int16_t view = View(10, 10, 200, 164, ThirtyLines, 30);
  Settle();
  EnableKeyboard(true);
  SetFocus(view);
  const struct {
    uint16_t key;
    int16_t top, column;
    bool used, change;
    const char* what;
  } keys[] = {
      {0x5000, 1, 0, true, true, "Down"},
      {0x4800, 0, 0, true, true, "Up"},
      {0x4800, 0, 0, true, false, "Up at the first line"},
      {0x5100, 8, 0, true, true, "PgDn goes a view less one line"},
      {0x51E0, 16, 0, true, true, "grey PgDn"},
      {0x4F00, 21, 0, true, true, "End shows the last view"},
      {0x5000, 21, 0, true, false, "Down at the end"},
      {0x4900, 13, 0, true, true, "PgUp"},
      {0x4D00, 13, 1, true, true, "Right"},
      {0x4DE0, 13, 2, true, true, "grey Right"},
      {0x4B00, 13, 1, true, true, "Left"},
      {0x4700, 0, 0, true, true, "Home: the first line and column"},
      {0x4700, 0, 0, true, false, "Home again"},
      {0x1E61, 0, 0, false, false, "a letter is not the view's"},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.what);
    ClearEvents(current);
    EXPECT_EQ(TextViewKind.Key(view, k.key), k.used);
    EXPECT_EQ(Top(view), k.top);
    EXPECT_EQ(Of(view).Column, k.column);
    EXPECT_EQ(GetProperty(view, PropChange), k.change ? FlagOn : 0);
  }
  for (int i = 0; i < 30; ++i) TextViewKind.Key(view, 0x4D00);
  EXPECT_EQ(Of(view).Column, 38 - 22);
  // Through the keyboard, and Enter left to the form's default button.
  Element ok = {};
  CreateControl(&ok, 2, KindButton, 1, 300, 10, 60, 24, "OK");
  SetDefaultButton(2, ok.Id);
  SetFocus(view);
  ClearEvents(current);
  emu::InjectKey(0x5000);
  PassUpToDispatch();
  EXPECT_EQ(Top(view), 1);
  ClearEvents(current);
  emu::InjectKey(KeyEnter);
  PassUpToDispatch();
  EXPECT_EQ(GetProperty(ok.Id, PropLMClick), FlagOn);
  ClearEvents(current);
  SetFocus(ok.Id);
  emu::InjectKey(KeyTab);
  PassUpToDispatch();
  EXPECT_EQ(FocusId, view);
}

TEST_F(TextViews, AKnownWidestSparesThePassOverEveryLine) {
  // 10,000 lines from the function, their widest (57) given: creating the
  // view, telling it of new lines and drawing it ask only for the lines in
  // view, and the horizontal bar's range follows the width given.
  TextViewRecord& v = views[count_];
  v.LineText = NumberedLine;
  v.Count = 10000;
  v.KnownWidest = 57;
  CreateTextView(&records[count], &v, 2, 1, 10, 10, 200, 164);
  const int16_t view = records[count++].Id;
  ++count_;
  EXPECT_EQ(linesAsked, 0);
  SetTextLines(view, 5000);
  EXPECT_EQ(linesAsked, 0);
  Settle();
  EXPECT_LE(highestAsked, 8);  // nine rows in view
  for (int i = 0; i < 60; ++i) TextViewKind.Key(view, 0x4D00);
  EXPECT_EQ(v.Column, 57 - 22);
  // 0 measures again: the widest of the lines, each asked for.
  v.KnownWidest = 0;
  linesAsked = 0;
  SetTextLines(view, 5000);
  EXPECT_GE(linesAsked, 5000);
  EXPECT_EQ(v.Widest, 57);
}

TEST_F(TextViews, WrappedLinesScrollByWholeLinesAndEndShowsTheLastOnes) {
  // Five rows of 27 columns (240 pixels less the bar): the first line
  // takes three rows, the fourth three too (the long word broken at the
  // edge, then at the space), the others one; the last three lines fill
  // the five rows, so End stops at line 2.
  const int16_t view = View(10, 10, 240, 90, Prose, 5, true);
  Settle();
  EXPECT_EQ(TextViewKind.Key(view, 0x4F00), true);
  EXPECT_EQ(Top(view), 2);
  EXPECT_EQ(TextViewKind.Key(view, 0x4D00), true);  // nothing across to scroll
  EXPECT_EQ(Of(view).Column, 0);
  EXPECT_EQ(GetProperty(view, PropChange), FlagOn);  // from End
}

TEST_F(TextViews, ScrollingShowsWhatAFullRepaintShowsAndLeavesTheFormAlone) {
  const int16_t view = View(10, 10, 200, 164, nullptr, 10000);
  const int16_t wrapped = View(220, 10, 160, 164, Prose, 5, true);
  Settle();
  EnableKeyboard(true);
  const struct {
    int16_t id;
    uint16_t key;
    int times;
  } runs[] = {{view, 0x5000, 12}, {view, 0x5100, 3}, {view, 0x4D00, 5}, {view, 0x4800, 4},
              {view, 0x4F00, 1}, {view, 0x4B00, 2}, {view, 0x4700, 1},
              {wrapped, 0x5000, 4}, {wrapped, 0x4800, 2}, {wrapped, 0x4F00, 1}};
  for (const auto& run : runs) {
    SetFocus(run.id);
    Redraw();
    for (int i = 0; i < run.times; ++i) {
      SCOPED_TRACE(::testing::Message() << "key " << run.key << " press " << i);
      emu::InjectKey(run.key);
      PassUpToDispatch();
      // Only the view is marked: the form and its other pixels stay.
      EXPECT_NE(GetProperty(2, PropDrawn), 0);
      ClearEvents(current);
      linesAsked = 0;
      Redraw();
      EXPECT_LE(linesAsked, 9);
      const Image scrolled = ScreenImage(100, 100, 400, 300);
      MarkForRedraw(DesktopId);
      Redraw();
      ASSERT_TRUE(ScreenImage(100, 100, 400, 300) == scrolled);
    }
  }
}

const char* NullEveryOther(int16_t line) { return (line & 1) ? nullptr : "text"; }

#if !defined(NDEBUG)
TEST_F(TextViews, MisuseIsNamedAndNothingPastTheLinesIsRead) {
  const struct {
    const char* what;
    const char* const* lines;
    const char* (*lineText)(int16_t);
    int16_t count;
    const char* report;
  } cases[] = {
      {"no lines is an empty view, no misuse", ThirtyLines, nullptr, 0, ""},
      {"no lines and no texts either", nullptr, nullptr, 0, ""},
      {"a negative count", ThirtyLines, nullptr, -4,
       "svgawin: a negative line count: it is taken as 0\n"},
      {"lines but neither texts nor a line function", nullptr, nullptr, 7,
       "svgawin: a text view with lines but neither texts nor a line function: its lines are "
       "blank\n"},
      {"a line function that gives null lines", nullptr, NullEveryOther, 40, ""},
  };
  for (const auto& c : cases)
    for (const bool wrap : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.what << (wrap ? ", wrapped" : ""));
      SetUp();
      TextViewRecord& v = views[0];
      v = TextViewRecord{};
      v.Lines = c.lines;
      v.LineText = c.lineText;
      v.Count = c.count;
      v.Wrap = wrap;
      ::testing::internal::CaptureStderr();
      CreateTextView(&records[2], &v, 2, 1, 10, 10, 200, 164);
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
      const int16_t id = records[2].Id;
      EXPECT_GE(v.Count, 0);
      // A first line and column far outside, drawing, the keys and presses
      // on every part stay inside the lines given.
      SetProperty(id, PropValue, 500);
      v.Column = -9;
      Pass();
      EXPECT_LE(GetProperty(id, PropValue), c.count > 0 ? c.count - 1 : 0);
      EXPECT_EQ(v.Column, 0);
      EnableKeyboard(true);
      SetFocus(id);
      for (uint16_t key : {0x4F00, 0x5000, 0x5100, 0x4D00, 0x4700, 0x4800, 0x4B00}) {
        emu::InjectKey(key);
        Pass();
      }
      EnableKeyboard(false);
      for (int16_t y = 135; y < 294; y += 20)
        for (int16_t x = 120; x < 312; x += 40) {
          Feed({MoveTo(x, y), Step(MouseStep::LeftDown)});
          Pass();
          Feed({Step(MouseStep::LeftUp)});
          Pass();
        }
    }
  // A count that falls below the first line shown, and a negative one.
  SetUp();
  const int16_t view = View(10, 10, 200, 164, ThirtyLines, 30);
  SetProperty(view, PropValue, 21);
  Pass();
  SetTextLines(view, 12);
  EXPECT_EQ(Top(view), 3);
  EXPECT_EQ(Of(view).Widest, 38);
  ::testing::internal::CaptureStderr();
  SetTextLines(view, -3);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "svgawin: a negative line count: it is taken as 0\n");
  EXPECT_EQ(Top(view), 0);
  EXPECT_EQ(Of(view).Widest, 0);
  Pass();
}
#endif

}  // namespace
