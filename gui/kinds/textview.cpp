// Text views: a sunken box of read-only lines of text, with the scroll
// bar kind's drawing and track code along the right edge (which line is
// first) and along the bottom (which column is first), each shown when
// what it scrolls does not fit. Only the lines in view are asked for when
// the view is painted, so a program can page a large file in behind
// LineText.
//
// A paint covers every pixel of the box once: edges, the margin inside
// them, each row's background and text, the bars and the corner between
// them. Scrolling marks the view alone, never its form.
#include "gui/kinds/look.h"
#include "gui/kinds/track.h"
#include "gui/render.h"
#include "pc/platform.h"
#include "svga/raster.h"

namespace {

constexpr int16_t BarThickness = 16;  // as a scroll bar 16 wide
constexpr int16_t TextInset = 2;      // pixels from a row's left to its text
constexpr int16_t RowHeight = 16;     // the 8 x 16 font
constexpr int16_t MaxRowChars = 128;  // a row across a 1024-pixel screen
constexpr int16_t LongestLine = 32767;

// Where the parts of a text view lie on the screen (both ends included).
struct ViewLayout {
  int16_t x1, y1, x2, y2;                  // the box, its edges included
  int16_t textLeft, textTop, textRight, textBottom;
  int16_t rows, columns;                   // whole rows and cells that fit
  bool down, across;                       // which bars are shown
};

TextViewRecord* ViewOf(int16_t id) { return static_cast<TextViewRecord*>(KindData(id)); }

const char* LineOf(const TextViewRecord& v, int16_t line) {
  const char* text = v.Lines ? v.Lines[line] : v.LineText ? v.LineText(line) : nullptr;
  return text ? text : "";
}

int16_t LengthOf(const char* text) {
  int16_t length = 0;
  while (length < LongestLine && text[length] != 0) ++length;
  return length;
}

// The end of the row of text that starts at `from` in a wrapped line of
// `length` characters, `columns` wide: after the last space that fits,
// else at the edge. `next` is where the row after it starts.
int16_t RowEnd(const char* text, int16_t length, int16_t from, int16_t columns,
               int16_t* next) {
  if (columns < 1) columns = 1;
  if (length - from <= columns) {
    *next = length;
    return length;
  }
  const int16_t edge = int16_t(from + columns);
  for (int16_t i = edge; i > from; --i)
    if (text[i] == ' ') {
      *next = int16_t(i + 1);
      return i;
    }
  *next = edge;
  return edge;
}

// How many rows a line takes when wrapped `columns` wide (an empty line
// takes one).
int16_t RowsOfLine(const char* text, int16_t columns) {
  const int16_t length = LengthOf(text);
  int16_t rows = 1;
  int16_t next = 0;
  RowEnd(text, length, 0, columns, &next);
  while (next < length && rows < LongestLine) {
    RowEnd(text, length, next, columns, &next);
    ++rows;
  }
  return rows;
}

int16_t RowsFitting(int16_t top, int16_t bottom) {
  const int16_t rows = int16_t((bottom - top + 1) / RowHeight);
  return rows > 0 ? rows : 0;
}

int16_t ColumnsFitting(int16_t left, int16_t right) {
  const int16_t columns = int16_t((right - left - TextInset + 1) / 8);
  return columns > 0 ? columns : 0;
}

// The bars a view needs: the vertical one when the lines do not fit (with
// Wrap always), the horizontal one when the widest line does not; each
// takes room from the other's test.
ViewLayout LayoutOf(const Element& e, const TextViewRecord& v) {
  ViewLayout g;
  g.x1 = e.AbsLeft;
  g.y1 = e.AbsTop;
  g.x2 = FarEdge(e.AbsLeft, e.Width);
  g.y2 = FarEdge(e.AbsTop, e.Height);
  g.textLeft = int16_t(g.x1 + 2);
  g.textTop = int16_t(g.y1 + 2);
  const int16_t fullRight = int16_t(g.x2 - 2), barRight = int16_t(g.x2 - BarThickness - 3);
  const int16_t fullBottom = int16_t(g.y2 - 2), barBottom = int16_t(g.y2 - BarThickness - 3);
  g.down = v.Wrap != 0 || v.Count > RowsFitting(g.textTop, fullBottom);
  g.across = false;
  for (int pass = 0; pass < 2 && v.Wrap == 0; ++pass) {
    g.across = v.Widest > ColumnsFitting(g.textLeft, g.down ? barRight : fullRight);
    g.down = v.Count > RowsFitting(g.textTop, g.across ? barBottom : fullBottom);
  }
  g.textRight = g.down ? barRight : fullRight;
  g.textBottom = g.across ? barBottom : fullBottom;
  g.rows = RowsFitting(g.textTop, g.textBottom);
  g.columns = ColumnsFitting(g.textLeft, g.textRight);
  return g;
}

// The last first line: the one from which the last lines fill the view
// (with Wrap, as many of the last lines as their rows fit, at least one).
int16_t LastTop(const TextViewRecord& v, const ViewLayout& g) {
  if (v.Count <= 0) return 0;
  if (v.Wrap == 0) return int16_t(v.Count > g.rows ? v.Count - g.rows : 0);
  int16_t top = int16_t(v.Count - 1);
  int32_t rows = RowsOfLine(LineOf(v, top), g.columns);
  while (top > 0) {
    rows += RowsOfLine(LineOf(v, int16_t(top - 1)), g.columns);
    if (rows > g.rows) break;
    --top;
  }
  return top;
}

int16_t LastColumn(const TextViewRecord& v, const ViewLayout& g) {
  return int16_t(v.Wrap == 0 && v.Widest > g.columns ? v.Widest - g.columns : 0);
}

// The bars' ranges for layout g: the first line 0 to LastTop, the first
// column 0 to LastColumn, a page each being what the view shows.
void SetBarRanges(TextViewRecord& v, const ViewLayout& g) {
  v.Down.Minimum = 0;
  v.Down.Maximum = LastTop(v, g);
  v.Down.Page = g.rows;
  v.Down.Vertical = 1;
  v.Across.Minimum = 0;
  v.Across.Maximum = LastColumn(v, g);
  v.Across.Page = g.columns;
  v.Across.Vertical = 0;
}

BarLayout DownBarOf(const TextViewRecord& v, const ViewLayout& g, int16_t top) {
  return ScrollBarLayout(v.Down, int16_t(g.x2 - BarThickness - 1), int16_t(g.y1 + 1),
                         int16_t(g.x2 - 1),
                         int16_t(g.across ? g.y2 - BarThickness - 2 : g.y2 - 1), top);
}

BarLayout AcrossBarOf(const TextViewRecord& v, const ViewLayout& g) {
  return ScrollBarLayout(v.Across, int16_t(g.x1 + 1), int16_t(g.y2 - BarThickness - 1),
                         int16_t(g.down ? g.x2 - BarThickness - 2 : g.x2 - 1),
                         int16_t(g.y2 - 1), v.Column);
}

// Count, the first line (Value) and the first column kept where drawing
// and the keys can trust them, whatever the program wrote; the layout and
// the bars' ranges to go with them.
ViewLayout KeepInView(int16_t id, TextViewRecord& v) {
  if (v.Count < 0) v.Count = 0;
  const ViewLayout g = LayoutOf(*ElementTable[id].Record, v);
  SetBarRanges(v, g);
  const int16_t top = GetProperty(id, PropValue);
  const int16_t kept = ClampToRange(top, 0, v.Down.Maximum);
  if (kept != top) SetProperty(id, PropValue, kept);
  v.Column = ClampToRange(v.Column, 0, v.Across.Maximum);
  return g;
}

// One row across the text area: the inset, `length` characters of text
// from `from` (cut to the cells that fit), and the rest of the row.
void DrawRow(const ViewLayout& g, int16_t y, const char* text, int16_t length, int32_t ink,
             int32_t back) {
  const int16_t bottom = int16_t(y + RowHeight - 1);
  const int16_t textX = int16_t(g.textLeft + TextInset);
  FillRect(g.textLeft, y, int16_t(textX - 1), bottom, back);
  int16_t room = g.columns < MaxRowChars ? g.columns : MaxRowChars;
  if (length > room) length = room;
  char cut[MaxRowChars + 1];
  for (int16_t i = 0; i < length; ++i) cut[i] = text[i];
  cut[length > 0 ? length : 0] = 0;
  if (length > 0) DrawTextInBands(textX, y, cut, ink, back);
  const int16_t after = int16_t(textX + 8 * (length > 0 ? length : 0));
  if (after <= g.textRight) FillRect(after, y, g.textRight, bottom, back);
}

// Row `row` of the view shows columns Column on of line `line`.
void DrawClippedLine(const ElementLook& e, const TextViewRecord& v, const ViewLayout& g,
                     int16_t row, int16_t line) {
  const char* text = LineOf(v, line);
  int16_t skip = 0;
  while (skip < v.Column && text[skip] != 0) ++skip;
  DrawRow(g, int16_t(g.textTop + row * RowHeight), text + skip, LengthOf(text + skip),
          e.foreColor, e.backColor);
}

// The rows of the text area: each line from the first shown, cut at the
// right edge or wrapped there, and blank rows past the last line.
void DrawRows(const ElementLook& e, const TextViewRecord& v, const ViewLayout& g) {
  int16_t row = 0;
  for (int16_t line = e.value; row < g.rows && line < v.Count; ++line) {
    if (v.Wrap == 0) {
      DrawClippedLine(e, v, g, row++, line);
      continue;
    }
    const char* text = LineOf(v, line);
    const int16_t length = LengthOf(text);
    int16_t from = 0;
    do {
      int16_t next = 0;
      const int16_t end = RowEnd(text, length, from, g.columns, &next);
      DrawRow(g, int16_t(g.textTop + row * RowHeight), text + from, int16_t(end - from),
              e.foreColor, e.backColor);
      ++row;
      from = next;
    } while (from < length && row < g.rows);
  }
  const int16_t below = int16_t(g.textTop + row * RowHeight);
  if (below <= g.textBottom) FillRect(g.textLeft, below, g.textRight, g.textBottom, e.backColor);
}

// Everything: the sunken edges as DrawBevel draws them (without its fill),
// the margins inside them, the rows, the bars and their corner.
void DrawTextView(const ElementLook& look) {
  TextViewRecord* v = ViewOf(look.id);
  if (!v) return;
  const ViewLayout g = KeepInView(look.id, *v);
  ElementLook e = look;
  e.value = ElementTable[look.id].Record->Value;  // the first line as kept
  FillRect(g.x1, g.y1, g.x2, g.y1, e.topLeftColor);
  FillRect(g.x1, g.y1, g.x1, g.y2, e.topLeftColor);
  FillRect(g.x1, g.y2, g.x2, g.y2, e.bottomRightColor);
  FillRect(g.x2, g.y1, g.x2, g.y2, e.bottomRightColor);
  const int16_t innerRight = int16_t(g.textRight + 1), innerBottom = int16_t(g.textBottom + 1);
  FillRect(int16_t(g.x1 + 1), int16_t(g.y1 + 1), innerRight, int16_t(g.y1 + 1), e.backColor);
  FillRect(int16_t(g.x1 + 1), g.textTop, int16_t(g.x1 + 1), innerBottom, e.backColor);
  FillRect(innerRight, g.textTop, innerRight, innerBottom, e.backColor);
  FillRect(g.textLeft, innerBottom, int16_t(innerRight - 1), innerBottom, e.backColor);
  DrawRows(e, *v, g);
  if (g.down)
    DrawScrollBarParts(v->Down, DownBarOf(*v, g, e.value), e.foreColor, e.topLeftColor,
                       e.backColor, e.bottomRightColor);
  if (g.across)
    DrawScrollBarParts(v->Across, AcrossBarOf(*v, g), e.foreColor, e.topLeftColor,
                       e.backColor, e.bottomRightColor);
  if (g.down && g.across)
    FillRect(int16_t(g.x2 - BarThickness - 1), int16_t(g.y2 - BarThickness - 1),
             int16_t(g.x2 - 1), int16_t(g.y2 - 1), ColorFace);
}

// The first line or column moved: Change, and the view alone redrawn.
void Scrolled(int16_t id) {
  SetProperty(id, PropChange, FlagOn);
  MarkForRedraw(id);
}

void ScrollTo(int16_t id, const TextViewRecord& v, int32_t top) {
  const int16_t kept = ClampToRange(top, 0, v.Down.Maximum);
  if (kept == GetProperty(id, PropValue)) return;
  SetProperty(id, PropValue, kept);
  Scrolled(id);
}

void ScrollAcross(int16_t id, TextViewRecord& v, int32_t column) {
  const int16_t kept = ClampToRange(column, 0, v.Across.Maximum);
  if (kept == v.Column) return;
  v.Column = kept;
  Scrolled(id);
}

// The scroll bar's own mouse code on the first column: for the time of
// the call the element's Value is Column, as on a scroll bar, and the
// first line is put back after it.
void AcrossMouse(int16_t id, TextViewRecord& v, const ViewLayout& g, int16_t x, int16_t y) {
  const int16_t top = GetProperty(id, PropValue);
  SetProperty(id, PropValue, v.Column);
  TrackMouse(id, v.Across, AcrossBarOf(v, g), x, y);
  v.Column = GetProperty(id, PropValue);
  SetProperty(id, PropValue, top);
}

void ViewMouse(int16_t id, int16_t x, int16_t y) {
  TextViewRecord* v = ViewOf(id);
  if (!v) return;
  const ViewLayout g = KeepInView(id, *v);
  const int16_t top = GetProperty(id, PropValue);
  if (MouseHolder == id) {
    if (v->Down.Part != PartNone)
      TrackMouse(id, v->Down, DownBarOf(*v, g, top), x, y);
    else
      AcrossMouse(id, *v, g, x, y);
    return;
  }
  if (GetProperty(id, PropLMDown) == 0) return;
  if (g.down && x > g.textRight && y <= g.textBottom + 1)
    TrackMouse(id, v->Down, DownBarOf(*v, g, top), x, y);
  else if (g.across && y > g.textBottom && x <= g.textRight + 1)
    AcrossMouse(id, *v, g, x, y);
}

bool ViewKey(int16_t id, uint16_t key) {
  TextViewRecord* v = ViewOf(id);
  if (!v) return false;
  const ViewLayout g = KeepInView(id, *v);
  const int32_t top = GetProperty(id, PropValue);
  const int16_t page = g.rows > 1 ? int16_t(g.rows - 1) : 1;
  switch (key >> 8) {
    case 0x48: ScrollTo(id, *v, top - 1); return true;                // Up
    case 0x50: ScrollTo(id, *v, top + 1); return true;                // Down
    case 0x4B: ScrollAcross(id, *v, int32_t(v->Column) - 1); return true;  // Left
    case 0x4D: ScrollAcross(id, *v, int32_t(v->Column) + 1); return true;  // Right
    case 0x49: ScrollTo(id, *v, top - page); return true;             // PgUp
    case 0x51: ScrollTo(id, *v, top + page); return true;             // PgDn
    case 0x47:                                                        // Home
      ScrollTo(id, *v, 0);
      ScrollAcross(id, *v, 0);
      return true;
    case 0x4F: ScrollTo(id, *v, v->Down.Maximum); return true;        // End
    default: return false;
  }
}

// The widest line: the program's KnownWidest when it gives one, else each
// line asked for once (a pass over every line, which a program reading a
// large file from memory blocks or a disk would rather not pay for).
void Measure(TextViewRecord& v) {
  v.Widest = v.KnownWidest > 0 ? v.KnownWidest : 0;
  if (v.Widest > 0) return;
  for (int16_t line = 0; line < v.Count; ++line) {
    const int16_t length = LengthOf(LineOf(v, line));
    if (length > v.Widest) v.Widest = length;
  }
}

void NameMisuse(const TextViewRecord& v) {
  if (!DebugReports) return;
  if (v.Count < 0) DebugReport("a negative line count: it is taken as 0");
  if (v.Count > 0 && !v.Lines && !v.LineText)
    DebugReport("a text view with lines but neither texts nor a line function: its lines are blank");
}

}  // namespace

const KindEntry TextViewKind = {DrawTextView, HitsLaidOutRectangle, ViewMouse, ViewKey,
                                KindTakesFocus};

void CreateTextView(Element* record, TextViewRecord* view, int16_t parent, int16_t visible,
                    int16_t left, int16_t top, int16_t width, int16_t height) {
  RegisterKind(KindTextView, &TextViewKind);
  CreateControl(record, parent, KindTextView, visible, left, top, width, height, "");
  SetKindData(record->Id, view);
  NameMisuse(*view);
  if (view->Count < 0) view->Count = 0;
  view->Column = 0;
  view->Down = RangeRecord{};
  view->Across = RangeRecord{};
  Measure(*view);
  SetProperty(record->Id, PropValue, 0);
}

void SetTextLines(int16_t id, int16_t count) {
  TextViewRecord* v = ViewOf(id);
  if (!v || GetProperty(id, PropKind) != KindTextView) return;
  v->Count = count;
  NameMisuse(*v);
  if (v->Count < 0) v->Count = 0;
  Measure(*v);
  KeepInView(id, *v);
  MarkForRedraw(id);
}
