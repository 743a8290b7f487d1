// List boxes as a user meets them: their pixels in each state against a
// reference image, tables of presses and keys read back as the selection,
// the first row shown, Change and Activated; scrolling that shows what a
// full repaint shows and leaves the form alone; misuse named in a debug
// build and drawn without reading past the rows.
#include <stdio.h>

#include "kinds_fixture.h"
#include "pc/emu/window.h"
#include "svga/raster.h"

namespace {

// Rows given by a function: "Row 0" to "Row 9999", each made as it is asked
// for, and a record of the highest row asked for.
int16_t highestAsked = -1;
int rowsAsked = 0;
const char* NumberedRow(int16_t row) {
  static char text[16];
  if (row > highestAsked) highestAsked = row;
  ++rowsAsked;
  snprintf(text, sizeof text, "Row %d", row);
  return text;
}

// Rows of every length from 0 to 36 characters, their letters shifting
// from row to row, all in one buffer that each call overwrites.
const char* VaryingRow(int16_t row) {
  static char text[40];
  const int length = (row * 7) % 37;
  for (int i = 0; i < length; ++i) text[i] = char('A' + (row + i * (row % 3)) % 26);
  text[length] = 0;
  return text;
}

const char* const Fruit[] = {"Apple", "Banana", "Cherry", "Date", "Elderberry",
                             "Fig", "Grape", "avocado", "Blueberry"};

class ListBoxes : public KindsOnTrack {
 protected:
  void SetUp() override {
    KindsOnTrack::SetUp();
    memset(lists, 0, sizeof lists);
    highestAsked = -1;
  }
  int16_t List(int16_t left, int16_t top, int16_t width, int16_t height,
               const char* const* items, int16_t rows) {
    ListRecord& l = lists[count];
    l.Items = items;
    l.ItemText = items ? nullptr : NumberedRow;
    l.Count = rows;
    CreateListBox(&records[count], &l, 2, 1, left, top, width, height);
    byId[records[count].Id] = &l;
    return records[count++].Id;
  }
  ListRecord& Of(int16_t id) { return *byId[id]; }
  // The bytes of the ten rows of a list 200 wide with its bar (180 columns).
  static uint64_t RowAreaBytes() { return uint64_t(10) * ListRowHeight * 180 * PixelBytes(); }
  void ScrollAgainstFullRepaints(int16_t rows);
  ListRecord lists[20];
  ListRecord* byId[MaxElements + 1] = {};
};

TEST_F(ListBoxes, EachStateAgainstItsReferenceImage) {
  // Rows that fit, none selected; 10,000 rows from a function, a row in
  // the middle selected and the focus on it; the same without the focus
  // and scrolled to the end; a list with no rows; one too narrow for its
  // texts (cut at whole characters).
  List(10, 10, 120, 100, Fruit, 5);
  const int16_t focused = List(140, 10, 120, 164, nullptr, 10000);
  const int16_t unfocused = List(270, 10, 110, 164, nullptr, 10000);
  List(10, 120, 120, 52, Fruit, 0);
  const int16_t narrow = List(10, 190, 60, 68, Fruit, 9);
  Settle();
  SetListSelection(focused, 4321);
  SetListSelection(unfocused, 9999);
  SetListSelection(narrow, 4);
  SetFocus(focused);
  Redraw();
  EXPECT_EQ(Of(focused).Top, 4321 - 9);
  EXPECT_EQ(Of(unfocused).Top, 10000 - 10);
  // Only the rows in view were asked for.
  EXPECT_EQ(highestAsked, 9999);
  ExpectGolden("listboxes.png", 100, 100, 400, 300);
}

// One list of 10,000 rows at (112, 130)-(312, 294): ten rows of 16 pixels
// from row 132, their area up to column 293, the scroll bar on columns
// 295-311 (its down arrow rows 277-293).
class ListBoxMouse : public ListBoxes {
 protected:
  void SetUp() override {
    ListBoxes::SetUp();
    list = List(10, 10, 200, 164, nullptr, 10000);
    Settle();
  }
  int16_t Selected() { return GetProperty(list, PropValue); }
  void Click(int16_t x, int16_t y) {
    Feed({MoveTo(x, y), Step(MouseStep::LeftDown)});
    Pass();
    Feed({Step(MouseStep::LeftUp)});
    Pass();
  }
  int16_t list = 0;
};

TEST_F(ListBoxMouse, PressesOnRowsAndTheBar) {
  const struct {
    const char* what;
    int16_t top, x, y;
    int16_t selected, shownTop;
    bool change;
  } cases[] = {
      {"the first row", 0, 150, 135, 0, 0, true},
      {"the fourth row", 0, 150, 132 + 3 * 16 + 8, 3, 0, true},
      {"the last row in view, scrolled", 500, 290, 132 + 9 * 16 + 1, 509, 500, true},
      {"the down arrow scrolls, keeping the selection", 0, 300, 285, -1, 1, false},
      {"the up arrow at the top does nothing", 0, 300, 135, -1, 0, false},
      {"the track below the thumb pages", 0, 300, 250, -1, 10, false},
      {"the margin above the rows", 0, 150, 131, -1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Of(list).Top = c.top;
    Feed({MoveTo(c.x, c.y), Step(MouseStep::LeftDown)});
    PassUpToDispatch();
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(Of(list).Top, c.shownTop);
    EXPECT_EQ(GetProperty(list, PropChange), c.change ? FlagOn : 0);
    ClearEvents(current);
    Feed({Step(MouseStep::LeftUp)});
    Pass();
    EXPECT_EQ(MouseHolder, 0);
    EXPECT_EQ(Of(list).Activated, 0);
  }
}

TEST_F(ListBoxMouse, TheThumbDragsTheRowsAndADoubleClickActivates) {
  // The track runs over rows 148-276 (129 pixels), the thumb of 8 at its
  // top: dragged 62 rows of the 121 it travels, the view goes to row
  // 62 * 9990 / 121 = 5119 of the 9990 first rows there are.
  Feed({MoveTo(303, 150), Step(MouseStep::LeftDown)});
  Pass();
  Feed({MoveTo(400, 150 + 62)});  // off the list, which holds the mouse
  Pass();
  EXPECT_EQ(MouseHolder, list);
  Feed({Step(MouseStep::LeftUp)});
  Pass();
  EXPECT_EQ(MouseHolder, 0);
  EXPECT_EQ(Of(list).Top, 5119);
  EXPECT_EQ(Selected(), -1);
  const int16_t top = Of(list).Top;
  Click(150, 140);
  EXPECT_EQ(Selected(), top);
  EXPECT_EQ(Of(list).Activated, 0);
  Click(150, 141);
  EXPECT_EQ(Of(list).Activated, FlagOn);
}

TEST_F(ListBoxes, KeysMoveAFocusedList) {
  const int16_t list = List(10, 10, 200, 100, Fruit, 9);  // 6 rows in view
  Settle();
  EnableKeyboard(true);
  SetFocus(list);
  const struct {
    uint16_t key;
    int16_t selected, top;
    bool change;
    const char* what;
  } keys[] = {
      {0x5000, 0, 0, true, "Down with nothing selected takes the first"},
      {0x4800, 0, 0, false, "Up at the first row"},
      {0x51E0, 5, 0, true, "grey PgDn goes a page less one"},
      {0x5000, 6, 1, true, "Down past the view scrolls it by one"},
      {0x4F00, 8, 3, true, "End"},
      {0x50E0, 8, 3, false, "Down at the end"},
      {0x4900, 3, 3, true, "PgUp"},
      {0x4700, 0, 0, true, "Home"},
      {0x3062, 1, 0, true, "b: Banana"},
      {0x3042, 8, 3, true, "B again: the next starting with it, Blueberry"},
      {0x3062, 1, 1, true, "b wraps round to Banana"},
      {0x1E61, 7, 2, true, "a: avocado, after Banana"},
      {0x2C7A, 7, 2, false, "z: no row, nothing moves"},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.what);
    ClearEvents(current);
    emu::InjectKey(k.key);
    PassUpToDispatch();
    EXPECT_EQ(GetProperty(list, PropValue), k.selected);
    EXPECT_EQ(Of(list).Top, k.top);
    EXPECT_EQ(GetProperty(list, PropChange), k.change ? FlagOn : 0);
  }
  // Enter activates the selected row and presses no default button.
  Element ok = {};
  CreateControl(&ok, 2, KindButton, 1, 300, 10, 60, 24, "OK");
  SetDefaultButton(2, ok.Id);
  ClearEvents(current);
  emu::InjectKey(KeyEnter);
  PassUpToDispatch();
  EXPECT_EQ(Of(list).Activated, FlagOn);
  EXPECT_EQ(GetProperty(ok.Id, PropLMClick), 0);
  // With no selection Enter is the default button's.
  Of(list).Activated = 0;
  SetListSelection(list, -1);
  ClearEvents(current);
  emu::InjectKey(KeyEnter);
  PassUpToDispatch();
  EXPECT_EQ(Of(list).Activated, 0);
  EXPECT_EQ(GetProperty(ok.Id, PropLMClick), FlagOn);
  // Tab stops at a list.
  ClearEvents(current);
  SetFocus(ok.Id);
  emu::InjectKey(KeyTab);
  PassUpToDispatch();
  EXPECT_EQ(FocusId, list);
}

// Keys on a focused list of `rows` rows, each pass against a full repaint.
void ListBoxes::ScrollAgainstFullRepaints(int16_t rows) {
  const int16_t list = List(10, 10, 200, 164, nullptr, rows);
  Settle();
  EnableKeyboard(true);
  SetFocus(list);
  Redraw();
  const struct {
    uint16_t key;
    int times;
  } runs[] = {{0x5000, 25}, {0x5100, 3}, {0x4800, 14}, {0x4F00, 1}, {0x4900, 2}, {0x4700, 1}};
  for (const auto& run : runs)
    for (int i = 0; i < run.times; ++i) {
      SCOPED_TRACE(::testing::Message() << "key " << run.key << " press " << i);
      emu::InjectKey(run.key);
      PassUpToDispatch();
      // Only the list is marked: the form and its other pixels stay.
      EXPECT_NE(GetProperty(2, PropDrawn), 0);
      ClearEvents(current);
      const int16_t top = Of(list).Top;
      rowsAsked = 0;
      emu::VideoBytesWritten = 0;
      Redraw();
      // Down at the bottom of the view scrolls by one: each row is asked
      // for once (with the one that left the view, and at most once more
      // the one beside the selection), and only the changed cells are
      // written, far less than the rows' area.
      if (run.key == 0x5000 && i >= 10) {
        EXPECT_LE(rowsAsked, 12);
        EXPECT_LT(emu::VideoBytesWritten, RowAreaBytes() / 8) << emu::VideoBytesWritten;
      }
      EXPECT_EQ(Of(list).Top, top);
      const Image scrolled = ScreenImage(100, 100, 400, 300);
      MarkForRedraw(DesktopId);
      Redraw();
      ASSERT_TRUE(ScreenImage(100, 100, 400, 300) == scrolled);
    }
}

// A long list, whose thumb moves a pixel only every so many rows, and a
// short one, whose thumb moves at every scroll.
// RunPass scrolling a focused list with the cursor up: where the cursor is
// clear of the list's rectangle (on its form, or one column past its
// right edge) it stays up through the scroll, never hidden; where it meets
// the list (its edge, its last column, the digits that change from row to
// row) it is hidden around the drawing. Either way the screen under it is
// what a full repaint draws, with no trail of the cursor.
TEST_F(ListBoxes, RunPassHidesTheCursorOnlyForAScrollThatMeetsIt) {
  const int16_t list = List(10, 10, 200, 164, nullptr, 10000);
  Settle();
  EnableKeyboard(true);
  SetFocus(list);
  Redraw();
  const struct {
    const char* what;
    int16_t x, y;
    bool staysUp;
  } cases[] = {
      {"on the form, clear of the list", 450, 380, true},
      {"one column right of the list", 313, 200, true},
      {"over the list's last column", 297, 200, false},
      {"over the list's top edge", 200, 115, false},
      {"on the rows' digits", 146, 190, false},
  };
  InputState runInput = {};
  // Down, and the pass that draws it.
  auto down = [&] {
    emu::InjectKey(0x5000);
    RunPass(&runInput);
    RunPass(&runInput);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Feed({MoveTo(c.x, c.y)});
    RunPass(&runInput);
    RunPass(&runInput);
    ASSERT_EQ(CursorShown, 1);
    ASSERT_EQ(CursorX, c.x);
    ASSERT_EQ(CursorY, c.y);
    // A hide puts the saved background back: poisoned, it shows on the
    // screen in the cursor's box (under its transparent pixels) after a
    // hide and show, and nowhere while the cursor stays up.
    memset(CursorBackground + 4, 0x5A, CursorBufferBytes - 4);
    const Image box = ScreenImage(c.x, c.y, 16, 16);
    down();
    EXPECT_EQ(CursorShown, 1);
    EXPECT_EQ(ScreenImage(c.x, c.y, 16, 16) == box, c.staysUp);
    // The poison gone, the scroll goes on.
    HideCursor();
    MarkForRedraw(DesktopId);
    Redraw();
    ShowCursor();
    for (int i = 0; i < 14; ++i) down();
    HideCursor();
    const Image scrolled = ScreenImage(100, 100, 400, 300);
    MarkForRedraw(DesktopId);
    Redraw();
    EXPECT_TRUE(ScreenImage(100, 100, 400, 300) == scrolled);
    ShowCursor();
  }
  EXPECT_GT(Of(list).Top, 50);
}

TEST_F(ListBoxes, ScrollingShowsWhatAFullRepaintShowsAndLeavesTheFormAlone) {
  ScrollAgainstFullRepaints(10000);
}
TEST_F(ListBoxes, ScrollingAShortListMovesTheThumbAsAFullRepaintDraws) {
  ScrollAgainstFullRepaints(30);
}

// Scrolls where drawing only the changed cells has to get every cell right:
// texts of different lengths (the cells past a shorter one blanked), rows
// wider than the box (cut at whole cells), numbers gaining a digit, the
// selection moving inside the view and then staying on its row, by one row
// and by a page both ways, from the keys and from code, and a list cut by
// its form's edge, and a font shorter than the rows. After each step the
// list shows what a full repaint shows.
TEST_F(ListBoxes, ScrollingChangedCellsShowsWhatAFullRepaintShows) {
  constexpr uint16_t Down = 0x5000, Up = 0x4800, PgDn = 0x5100, PgUp = 0x4900, End = 0x4F00,
                     Home = 0x4700, Code = 0, Arrow = 1;
  // Code: SetListSelection(row); Arrow: a click on the bar's down arrow,
  // which scrolls with the selection left on its row.
  struct Move {
    uint16_t key;
    int times;
    int16_t row;  // for Code
  };
  const std::vector<Move> everyWay = {
      {Down, 14, 0}, {PgDn, 3, 0},   {Up, 13, 0},   {PgUp, 2, 0},  {End, 1, 0},
      {Up, 4, 0},    {Home, 1, 0},   {Down, 12, 0}, {Code, 1, 30}, {Code, 1, 29},
      {Code, 1, -1}, {Code, 1, 5}};
  std::vector<Move> withArrow = everyWay;
  withArrow.push_back({Arrow, 3, 0});
  const struct {
    const char* what;
    const char* (*rows)(int16_t);
    int16_t count, left, width, start;
    std::vector<Move> steps;
    uint16_t font = RomFont8x16;
  } cases[] = {
      {"texts of every length", VaryingRow, 60, 10, 200, 0, withArrow},
      {"texts wider than a narrow box", VaryingRow, 60, 10, 77, 0, withArrow},
      {"numbers gaining a digit and losing it", NumberedRow, 200, 10, 120, 85,
       {{Down, 20, 0}, {Up, 25, 0}, {PgDn, 2, 0}, {PgUp, 2, 0}, {Arrow, 2, 0}}},
      // (its arrow lies outside the form, where a click is the desktop's)
      {"a list cut by its form's right edge", VaryingRow, 60, 250, 200, 0, everyWay},
      // (its glyphs end two pixels above the bottom of each row)
      {"the 8 x 14 font", VaryingRow, 60, 10, 200, 0, withArrow, RomFont8x14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ListRecord& l = lists[count];
    l.ItemText = c.rows;
    l.Count = c.count;
    CreateListBox(&records[count], &l, 2, 1, c.left, 10, c.width, 164);
    const int16_t list = records[count++].Id;
    SelectRomFont(c.font);
    Settle();
    EnableKeyboard(true);
    SetFocus(list);
    SetListSelection(list, c.start);
    Redraw();
    for (const Move& step : c.steps)
      for (int i = 0; i < step.times; ++i) {
        SCOPED_TRACE(::testing::Message() << "key " << step.key << " row " << step.row
                                          << " press " << i);
        if (step.key == Code) {
          SetListSelection(list, step.row);
        } else if (step.key == Arrow) {
          // The client area starts at (102, 120); the arrow is the bar's
          // bottom 16 pixels.
          Feed({MoveTo(int16_t(102 + c.left + c.width - 8), 120 + 10 + 164 - 8),
                Step(MouseStep::LeftDown)});
          Pass();
          Feed({Step(MouseStep::LeftUp)});
          Pass();
        } else {
          emu::InjectKey(step.key);
          PassUpToDispatch();
          ClearEvents(current);
        }
        Redraw();
        const Image scrolled = ScreenImage(100, 100, 400, 300);
        MarkForRedraw(DesktopId);
        Redraw();
        ASSERT_TRUE(ScreenImage(100, 100, 400, 300) == scrolled);
      }
  }
}

// Rows whose texts change with `textsGeneration` (as a program's rows do
// before it calls SetListCount or MarkForRedraw), every third one wider
// than 40 cells, its row number past the 38th cell; and rows of a second
// list, different at every row.
int textsGeneration = 0;
const char* ChangingRow(int16_t row) {
  static char text[64];
  if (row % 3 == 0)
    snprintf(text, sizeof text, "%-38s%d/%d", "a row wider than forty cells", row,
             textsGeneration);
  else
    snprintf(text, sizeof text, "%d: %.*s", row + 7 * textsGeneration, (row * 5) % 23,
             "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  return text;
}
const char* OtherListRow(int16_t row) {
  static char text[24];
  snprintf(text, sizeof text, "other %d", 3 * row);
  return text;
}

// Scroll after scroll with no full repaint between them, where the texts
// kept from the last paints have to be the program's: after SetListCount
// and MarkForRedraw with new texts, with a second list scrolling in
// between, rows wider than what is kept, a page down and back up, and a
// list taller than the rows kept. Each step's screen is held against the
// same steps made again with a full repaint after each.
TEST_F(ListBoxes, ScrollsOneAfterAnotherShowWhatFullRepaintsShow) {
  constexpr uint16_t Down = 0x5000, Up = 0x4800, PgDn = 0x5100, PgUp = 0x4900, End = 0x4F00,
                     Home = 0x4700;
  enum What { Key, SelectOther, Recount, Remark };
  struct Move {
    What what;
    uint16_t key;  // for Key
    int times;
    int16_t row;  // for SelectOther
  };
  // (Up after the selection reached the bottom of the view scrolls only
  // once it reaches the top: a PgUp takes it there.)
  const std::vector<Move> steps = {
      {Key, Down, 14, 0},     {SelectOther, 0, 1, 20}, {SelectOther, 0, 1, 21},
      {Key, Down, 3, 0},      {Recount, 0, 1, 0},      {Key, PgUp, 1, 0},
      {Key, Up, 3, 0},        {Remark, 0, 1, 0},       {Key, Down, 12, 0},
      {Key, PgDn, 2, 0},      {Key, Up, 12, 0},        {Key, PgUp, 1, 0},
      {Key, Down, 2, 0},      {SelectOther, 0, 1, 2},  {Key, Up, 2, 0},
      {Key, End, 1, 0},       {Key, Up, 3, 0},         {Key, PgUp, 1, 0},
      {Key, Home, 1, 0},      {Key, Down, 20, 0}};
  const struct {
    const char* what;
    int16_t left, top, width, height, otherLeft, otherTop, otherWidth;
  } cases[] = {
      {"a list wider than 40 cells, another below it", 5, 5, 385, 164, 5, 175, 385},
      {"a list of 17 rows, another beside it", 5, 1, 200, 276, 210, 1, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Image> shown[2];
    for (int repaint = 0; repaint < 2; ++repaint) {
      SetUp();
      textsGeneration = 0;
      ListRecord& l = lists[count];
      l.ItemText = ChangingRow;
      l.Count = 300;
      CreateListBox(&records[count], &l, 2, 1, c.left, c.top, c.width, c.height);
      const int16_t list = records[count++].Id;
      ListRecord& o = lists[count];
      o.ItemText = OtherListRow;
      o.Count = 300;
      CreateListBox(&records[count], &o, 2, 1, c.otherLeft, c.otherTop, c.otherWidth, 100);
      const int16_t other = records[count++].Id;
      Settle();
      EnableKeyboard(true);
      SetFocus(list);
      Redraw();
      for (const Move& step : steps)
        for (int i = 0; i < step.times; ++i) {
          if (step.what == Key) {
            emu::InjectKey(step.key);
            PassUpToDispatch();
            ClearEvents(current);
          } else if (step.what == SelectOther) {
            SetListSelection(other, step.row);
          } else {
            ++textsGeneration;
            if (step.what == Recount) SetListCount(list, 300);
            else MarkForRedraw(list);
          }
          Redraw();
          if (repaint) {
            MarkForRedraw(DesktopId);
            Redraw();
          }
          shown[repaint].push_back(ScreenImage(100, 100, 400, 300));
        }
    }
    ASSERT_EQ(shown[0].size(), shown[1].size());
    for (size_t k = 0; k < shown[0].size(); ++k)
      ASSERT_TRUE(shown[0][k] == shown[1][k]) << "step " << k;
  }
}

TEST_F(ListBoxes, AListUnderAnotherFormOrMarkedFromOutsideIsPaintedWhole) {
  const int16_t list = List(10, 10, 200, 164, nullptr, 10000);
  Settle();
  EnableKeyboard(true);
  SetFocus(list);
  for (int i = 0; i < 12; ++i) {
    emu::InjectKey(0x5000);
    Pass();
  }
  const struct {
    const char* what;
    bool coverIt, markForm;
  } cases[] = {
      {"the form on top, nothing else marked: the changed cells", false, false},
      {"the form marked in the same pass: every row", false, true},
      {"another form on top: every row", true, false},
  };
  Element cover = {};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.coverIt) CreateForm(&cover, 1, 600, 400, 100, 100, "Cover");
    Redraw();
    emu::InjectKey(0x5000);
    PassUpToDispatch();
    if (c.markForm) MarkForRedraw(2);
    ClearEvents(current);
    rowsAsked = 0;
    emu::VideoBytesWritten = 0;
    Redraw();
    if (c.coverIt || c.markForm) {
      EXPECT_EQ(rowsAsked, 10);
      EXPECT_GE(emu::VideoBytesWritten, RowAreaBytes());
    } else {
      // Only the row scrolled into view is asked for: the others' texts are
      // the ones the last paint drew.
      EXPECT_EQ(rowsAsked, 1);
      EXPECT_LT(emu::VideoBytesWritten, RowAreaBytes() / 8) << emu::VideoBytesWritten;
    }
  }
}

#if !defined(NDEBUG)
TEST_F(ListBoxes, MisuseIsNamedAndNothingPastTheRowsIsRead) {
  const struct {
    const char* what;
    int16_t rows, select;
    const char* report;
    int16_t selected;
  } cases[] = {
      {"a row past the end", 9, 40, "svgawin: a selection outside the list's rows: the nearest row is taken\n", 8},
      {"a row before the start", 9, -7, "svgawin: a selection outside the list's rows: the nearest row is taken\n", 0},
      {"a row of a list with no rows", 0, 0, "svgawin: a selection in a list with no rows: none is kept\n", -1},
      {"no selection is no misuse", 9, -1, "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int16_t list = List(10, 10, 200, 164, Fruit, c.rows);
    ::testing::internal::CaptureStderr();
    SetListSelection(list, c.select);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
    EXPECT_EQ(GetProperty(list, PropValue), c.selected);
    // Drawing, pressing every row and keys stay inside the nine texts.
    Pass();
    for (int16_t y = 135; y < 290; y += 16) {
      Feed({MoveTo(150, y), Step(MouseStep::LeftDown)});
      Pass();
      Feed({Step(MouseStep::LeftUp)});
      Pass();
    }
    EnableKeyboard(true);
    for (uint16_t key : {0x4F00, 0x5000, 0x5100, 0x1E61, 0x4700})  {
      emu::InjectKey(key);
      Pass();
    }
    EnableKeyboard(false);
  }
  // A count that falls below the selection and the first row shown, and a
  // negative one; rows without texts of any kind.
  SetUp();
  const int16_t list = List(10, 10, 200, 100, Fruit, 9);
  SetListSelection(list, 8);
  Pass();
  SetListCount(list, 2);
  EXPECT_EQ(GetProperty(list, PropValue), 1);
  EXPECT_EQ(Of(list).Top, 0);
  ::testing::internal::CaptureStderr();
  SetListCount(list, -3);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "svgawin: a negative row count: it is taken as 0\n");
  EXPECT_EQ(GetProperty(list, PropValue), -1);
  ListRecord blank = {};
  blank.Count = 3;
  Element record = {};
  ::testing::internal::CaptureStderr();
  CreateListBox(&record, &blank, 2, 1, 220, 10, 100, 100);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "svgawin: a list with rows but neither items nor a row function: its rows are blank\n");
  Pass();
}
#endif

}  // namespace
