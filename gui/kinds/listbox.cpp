// List boxes: a sunken box of rows of text, one of them selected, and a
// scroll bar along the right edge when the rows do not fit. The rows come
// from the program (ListRecord) and only the rows in view are ever asked
// for, so a list of any length costs its program nothing more than it
// keeps itself. The scroll bar is the scroll bar kind's drawing and track
// code over a range of its own (the first row shown), held in the record.
//
// A whole repaint paints every pixel of the box once: edges, the margin
// inside them, each row's background and text, and the bar. Scrolling and
// moving the selection mark the list alone, never its form, and when the
// screen still shows the list's last paint its repaint draws only what
// differs from it: at each row position whose colours stayed, the glyph
// cells whose character changed (a scroll by one row of "Row 123 of the
// list" rows draws a cell or two a row), the rows whose colours changed
// whole, and the thumb when it moved. With a transparent colour the list
// is painted whole.
//
// This takes the screen to hold the rows as the last paint drew them, and
// the program's rows to be what they were then unless it says otherwise
// (SetListCount or MarkForRedraw repaint the list whole).
#include "gui/kinds/look.h"
#include "gui/kinds/track.h"
#include "gui/render.h"
#include "pc/platform.h"
#include "svga/raster.h"

namespace {

constexpr int16_t BarThickness = 16;  // as a scroll bar 16 wide
constexpr int16_t TextInset = 2;      // pixels from a row's left to its text
constexpr int16_t MaxRowChars = 100;  // a row across an 800-pixel screen
constexpr int16_t CellWidth = 8;      // the ROM fonts' glyph width

// Where the parts of a list box lie on the screen (both ends included).
struct ListLayout {
  int16_t x1, y1, x2, y2;             // the box, its edges included
  int16_t rowsLeft, rowsRight, rowsTop;
  int16_t visible;                    // whole rows that fit
  bool bar;                           // the rows do not fit: a scroll bar
};

ListRecord* ListOf(int16_t id) { return static_cast<ListRecord*>(KindData(id)); }

int16_t Visible(const Element& e) {
  const int16_t rows = int16_t((FarEdge(e.AbsTop, e.Height) - e.AbsTop - 3) / ListRowHeight);
  return rows > 0 ? rows : 0;
}

ListLayout LayoutOf(const Element& e, const ListRecord& l) {
  ListLayout g;
  g.x1 = e.AbsLeft;
  g.y1 = e.AbsTop;
  g.x2 = FarEdge(e.AbsLeft, e.Width);
  g.y2 = FarEdge(e.AbsTop, e.Height);
  g.visible = Visible(e);
  g.bar = l.Count > g.visible;
  g.rowsLeft = int16_t(g.x1 + 2);
  g.rowsTop = int16_t(g.y1 + 2);
  g.rowsRight = int16_t(g.bar ? g.x2 - BarThickness - 3 : g.x2 - 2);
  return g;
}

// The first row of a bar layout: Top's range is 0 to the rows not in view.
void SetBarRange(ListRecord& l, int16_t visible) {
  l.Bar.Minimum = 0;
  l.Bar.Maximum = int16_t(l.Count > visible ? l.Count - visible : 0);
  l.Bar.Page = visible;
  l.Bar.Vertical = 1;
}

// The bar with its thumb at first row `top` (the list's Top unless told).
BarLayout BarOf(const ListLayout& g, ListRecord& l, int16_t top) {
  SetBarRange(l, g.visible);
  return ScrollBarLayout(l.Bar, int16_t(g.x2 - BarThickness - 1), int16_t(g.y1 + 1),
                         int16_t(g.x2 - 1), int16_t(g.y2 - 1), top);
}

BarLayout BarOf(const ListLayout& g, ListRecord& l) { return BarOf(g, l, l.Top); }

// Count, Top and the selection kept where drawing and the keys can trust
// them, whatever the program wrote into the record.
void KeepInRows(int16_t id, ListRecord& l, int16_t visible) {
  if (l.Count < 0) l.Count = 0;
  const int16_t lastTop = int16_t(l.Count > visible ? l.Count - visible : 0);
  if (l.Top > lastTop) l.Top = lastTop;
  if (l.Top < 0) l.Top = 0;
  const int16_t selected = GetProperty(id, PropValue);
  if (selected >= l.Count || selected < -1)
    SetProperty(id, PropValue, int16_t(l.Count > 0 && selected >= 0 ? l.Count - 1 : -1));
}

const char* RowText(const ListRecord& l, int16_t row) {
  const char* text = l.Items ? l.Items[row] : l.ItemText ? l.ItemText(row) : nullptr;
  return text ? text : "";
}

// Whole glyph cells of the row area's text: the inset, then cells of the
// ROM font's width (a fixed 8), as many as fit before the bar or the edge.
int16_t RowCells(const ListLayout& g) {
  const int16_t room = int16_t((g.rowsRight - (g.rowsLeft + TextInset) + 1) / CellWidth);
  return room > MaxRowChars ? MaxRowChars : room;
}

// Text cut to `room` cells into cut (a copy: a row function may hand back
// the same buffer every call); returns its length.
int16_t CutText(const char* text, int16_t room, char* cut) {
  int16_t length = 0;
  while (length < room && text[length] != 0) {
    cut[length] = text[length];
    ++length;
  }
  cut[length] = 0;
  return length;
}

// One row across the row area: the inset, the text cut to whole cells that
// fit, and the rest of the row, each filled once; under the text too when
// the font is shorter than the row.
void DrawRow(const ListLayout& g, int16_t y, const char* text, int32_t ink, int32_t back) {
  const int16_t bottom = int16_t(y + ListRowHeight - 1);
  const int16_t textX = int16_t(g.rowsLeft + TextInset);
  FillRect(g.rowsLeft, y, int16_t(textX - 1), bottom, back);
  char cut[MaxRowChars + 1];
  const int16_t length = CutText(text, RowCells(g), cut);
  const int16_t after = int16_t(textX + CellWidth * length);
  if (length > 0) {
    DrawText(textX, y, cut, ink, back);
    const int16_t under = int16_t(y + GraphicsState.CharHeight);
    if (under <= bottom) FillRect(textX, under, int16_t(after - 1), bottom, back);
  }
  if (after <= g.rowsRight) FillRect(after, y, g.rowsRight, bottom, back);
}

// The texts the last paints of one list drew, kept so that a scroll asks
// the program only for the rows it brings into view and compares the rest
// with what it keeps: a few rows' worth, one list at a time (the one that
// painted last), for its row function is mostly what a scroll costs once
// it draws only changed cells. Row r is kept in entry r % KeptRows while no
// other row needs that entry, cut to the cells that fit and at most
// KeptCells of them (a longer row is asked for every time). A whole paint
// starts it again: the program's rows may have changed (SetListCount,
// MarkForRedraw), and so may which list, its count and its width.
constexpr int16_t KeptRows = 16;   // a power of two: the entry is r & (KeptRows - 1)
constexpr int16_t KeptCells = 40;  // 16 x 40 cells, about 690 bytes of data in all
struct KeptTexts {
  int16_t id;     // the list's element id; 0: none
  int16_t count;  // its row count then
  int16_t room;   // the cells that fit in its rows then
  int16_t row[KeptRows];   // the row each entry holds; -1: none
  int8_t length[KeptRows];
  char text[KeptRows][KeptCells];  // without an end: length says where it ends
};
KeptTexts Kept;

void StartKept(int16_t id, int16_t count, int16_t room) {
  Kept.id = id;
  Kept.count = count;
  Kept.room = room;
  for (int16_t k = 0; k < KeptRows; ++k) Kept.row[k] = -1;
}

// Row `row`'s text as drawn now (`text` the program's, not yet cut) into its
// entry, or the entry emptied when the row is wider than it.
void Keep(int16_t id, int16_t row, const char* text, int16_t room) {
  if (Kept.id != id) return;
  const int16_t k = int16_t(row & (KeptRows - 1));
  int16_t length = 0;
  while (length < room && length < KeptCells && text[length] != 0) {
    Kept.text[k][length] = text[length];
    ++length;
  }
  const bool fits = length == room || text[length] == 0;
  Kept.row[k] = fits ? row : int16_t(-1);
  Kept.length[k] = int8_t(length);
}

// Row i of the view (its text, blank past the last row, in the selected
// colours when it is the selection). `last` becomes whether the text drawn
// last was the selection's, when the row has text.
void DrawViewRow(const ElementLook& e, const ListRecord& l, const ListLayout& g, int16_t i,
                 bool& last) {
  const int16_t y = int16_t(g.rowsTop + i * ListRowHeight);
  const int16_t row = int16_t(l.Top + i);
  if (row >= l.Count) {
    FillRect(g.rowsLeft, y, g.rowsRight, int16_t(y + ListRowHeight - 1), e.backColor);
    return;
  }
  last = row == e.value;
  const char* text = RowText(l, row);
  Keep(e.id, row, text, RowCells(g));
  if (last)
    DrawRow(g, y, text, ColorLight, e.id == FocusId ? ColorTitle : ColorShadow);
  else
    DrawRow(g, y, text, e.foreColor, e.backColor);
}

void DrawBar(const ElementLook& e, ListRecord& l, const ListLayout& g) {
  if (g.bar)
    DrawScrollBarParts(l.Bar, BarOf(g, l), e.foreColor, e.topLeftColor, e.backColor,
                       e.bottomRightColor);
}

// The bar after a scroll, its arrows and track as the last paint left them
// (a press on them repaints the whole list): only the rows of the bar from
// the thumb's old place to its new one are drawn, through the clip window,
// and nothing when the thumb stayed where it was, as it mostly does on a
// long list, whose thumb moves a pixel only every so many rows.
void DrawThumbMove(const ElementLook& e, ListRecord& l, const ListLayout& g,
                   const TrackSpan& now) {
  if (!g.bar) return;
  const TrackSpan was = {l.Shown.ThumbStart, l.Shown.ThumbLength};
  if (was.start == now.start && was.length == now.length) return;
  const int16_t from = was.start < now.start ? was.start : now.start;
  const int16_t wasEnd = int16_t(was.start + was.length), nowEnd = int16_t(now.start + now.length);
  const int16_t to = wasEnd > nowEnd ? wasEnd : nowEnd;  // the first row past both
  const int16_t left = GraphicsState.ClipLeft, top = GraphicsState.ClipTop;
  const int16_t right = GraphicsState.ClipRight, bottom = GraphicsState.ClipBottom;
  SetClipWindow(left, from > top ? from : top, right, to < bottom ? to : bottom);
  DrawBar(e, l, g);
  SetClipWindow(left, top, right, bottom);
}

// Everything: the sunken edges as DrawBevel draws them (without its fill),
// the margin inside them, every row and the bar.
bool PaintWhole(const ElementLook& e, ListRecord& l, const ListLayout& g) {
  FillRect(g.x1, g.y1, g.x2, g.y1, e.topLeftColor);
  FillRect(g.x1, g.y1, g.x1, g.y2, e.topLeftColor);
  FillRect(g.x1, g.y2, g.x2, g.y2, e.bottomRightColor);
  FillRect(g.x2, g.y1, g.x2, g.y2, e.bottomRightColor);
  const int16_t inner = int16_t(g.bar ? g.rowsRight + 1 : g.x2 - 1);
  FillRect(int16_t(g.x1 + 1), int16_t(g.y1 + 1), inner, int16_t(g.y1 + 1), e.backColor);
  FillRect(int16_t(g.x1 + 1), g.rowsTop, int16_t(g.x1 + 1), int16_t(g.y2 - 1), e.backColor);
  FillRect(int16_t(g.rowsRight + 1), g.rowsTop, inner, int16_t(g.y2 - 1), e.backColor);
  bool selectionLast = false;
  for (int16_t i = 0; i < g.visible; ++i) DrawViewRow(e, l, g, i, selectionLast);
  const int16_t below = int16_t(g.rowsTop + g.visible * ListRowHeight);
  if (below <= g.y2 - 1) FillRect(g.rowsLeft, below, g.rowsRight, int16_t(g.y2 - 1), e.backColor);
  DrawBar(e, l, g);
  return selectionLast;
}

// Whether the screen still shows the last paint of the list, so that a
// scroll may draw only what changed: nothing but the list itself asked for
// this repaint (the marker is still drawn), the list is where and as it was,
// its form is the top one (no form lies over the rows) and the clip window
// and the screen hold the whole row area.
bool ScreenShowsLastPaint(const ElementLook& e, const ListRecord& l, const ListLayout& g) {
  const ListShown& s = l.Shown;
  const Element& m = l.Marker;
  if (!IsElementId(m.Id) || ElementTable[m.Id].Record != &m || m.Drawn == 0) return false;
  const Element& el = *ElementTable[e.id].Record;
  if (s.Left != el.AbsLeft || s.TopEdge != el.AbsTop || s.Width != el.Width ||
      s.Height != el.Height || s.Count != l.Count || s.Focused != (e.id == FocusId))
    return false;
  int16_t top = 0;
  for (int16_t i = 0; i < StackingSize && StackingList[i] != 0; ++i) top = StackingList[i];
  if (top != FormOf(e.id)) return false;
  const int32_t bottom = int32_t(g.rowsTop) + g.visible * ListRowHeight - 1;
  return GraphicsState.ClipLeft <= g.rowsLeft && GraphicsState.ClipTop <= g.rowsTop &&
         GraphicsState.ClipRight > g.rowsRight && GraphicsState.ClipBottom > bottom &&
         g.rowsLeft >= 0 && g.rowsTop >= 0 && g.rowsRight < GraphicsState.XResolution &&
         bottom < GraphicsState.YResolution;
}

// The text row `row` shows: blank past the last row.
const char* ShownText(const ListRecord& l, int16_t row) {
  return row < l.Count ? RowText(l, row) : "";
}

// Whether every colour a row uses is opaque: drawing a row then leaves
// nothing of what was under it.
bool Opaque(const ElementLook& e) {
  return e.foreColor >= 0 && e.backColor >= 0 && ColorLight >= 0 && ColorTitle >= 0 &&
         ColorShadow >= 0;
}

// A row's text cut to the cells that fit, kept while the repaint needs it.
struct CutRow {
  int16_t row;  // -1: none yet
  int16_t length;
  char text[MaxRowChars + 1];
};

// The two rows asked for last: a scroll by one row compares each position's
// new text with the one the next position shows now, so each row is asked
// for once.
struct RowCache {
  CutRow rows[2];
  int16_t newest;  // the entry asked for last, kept when the other is replaced
};

const CutRow& Fetch(const ListRecord& l, RowCache& cache, int16_t row, int16_t room) {
  for (int16_t k = 0; k < 2; ++k)
    if (cache.rows[k].row == row) {
      cache.newest = k;
      return cache.rows[k];
    }
  cache.newest = int16_t(1 - cache.newest);
  CutRow& r = cache.rows[cache.newest];
  r.row = row;
  r.length = CutText(ShownText(l, row), room, r.text);
  return r;
}

// A row's text as the comparison reads it: kept, or cut into a CutRow.
struct RowTextView {
  const char* text;
  int16_t length;
};

// Row `row`'s text, from what is kept when it is. Else it is asked for:
// a row of the view is kept for the scrolls to come, unless its entry holds
// `reading`, the row whose text the caller still reads (-1: none); a row
// leaving the view is only cut into the cache of two.
RowTextView Held(const ElementLook& e, const ListRecord& l, RowCache& cache, int16_t row,
                 int16_t room, int16_t reading) {
  const int16_t k = int16_t(row & (KeptRows - 1));
  if (Kept.row[k] == row) return RowTextView{Kept.text[k], Kept.length[k]};
  if (reading >= 0 && (reading & (KeptRows - 1)) != k) {
    Keep(e.id, row, ShownText(l, row), room);
    if (Kept.row[k] == row) return RowTextView{Kept.text[k], Kept.length[k]};
  }
  const CutRow& r = Fetch(l, cache, row, room);
  return RowTextView{r.text, r.length};
}

// Four characters of a text as one word, for comparing.
inline uint32_t Four(const char* text) {
  uint32_t word;
  __builtin_memcpy(&word, text, 4);
  return word;
}

// Row i of the view, in the same colours as the last paint showed it there,
// goes from the text `was` to the text `now`: only the cells from the first
// that differs to the last that differs are drawn, those within the new
// text as text and those past its end as background (cells past the ends
// of both texts keep their background). Returns whether text was drawn.
bool DrawChangedCells(const ListLayout& g, int16_t i, const RowTextView& was,
                      const RowTextView& now, int32_t ink, int32_t back) {
  const int16_t shorter = was.length < now.length ? was.length : now.length;
  const int16_t end = was.length > now.length ? was.length : now.length;
  // Four cells at a time while they match, then one at a time: rows differ
  // mostly in a few cells amid long equal runs.
  int16_t first = 0;
  while (first + 4 <= shorter && Four(was.text + first) == Four(now.text + first)) first += 4;
  while (first < shorter && was.text[first] == now.text[first]) ++first;
  int16_t stop = end;
  if (was.length == now.length) {
    while (stop - 4 >= first && Four(was.text + stop - 4) == Four(now.text + stop - 4)) stop -= 4;
    while (stop > first && was.text[stop - 1] == now.text[stop - 1]) --stop;
  }
  if (first >= stop) return false;
  const int16_t y = int16_t(g.rowsTop + i * ListRowHeight);
  const int16_t textX = int16_t(g.rowsLeft + TextInset);
  const int16_t textStop = stop < now.length ? stop : now.length;
  bool drew = false;
  if (first < textStop) {
    char cells[MaxRowChars + 1];
    int16_t n = 0;
    for (int16_t c = first; c < textStop; ++c) cells[n++] = now.text[c];
    cells[n] = 0;
    DrawText(int16_t(textX + CellWidth * first), y, cells, ink, back);
    drew = true;
  }
  const int16_t blank = first > now.length ? first : now.length;
  if (blank < stop)
    FillRect(int16_t(textX + CellWidth * blank), y, int16_t(textX + CellWidth * stop - 1),
             int16_t(y + ListRowHeight - 1), back);
  return drew;
}

// Only the list scrolled or moved its selection since its last paint. A
// row position whose colours changed (the selection moved onto or off it)
// is drawn whole. One whose colours stayed and whose row changed draws only
// the cells whose character changed (a row's cells are all the font's
// width and filled over the row's height, so a cell's pixels follow from
// its character and colours alone): for rows like "Row 123" becoming
// "Row 124" a cell or two, whatever the distance scrolled. Then the thumb,
// when the view moved it.
// The rows are drawn in two sweeps, one for each pair of colours, first the
// pair the last paint ended with: the text drawing keeps the glyph table of
// the pair it drew last (one pair on DOS), and making it again for the
// other pair costs about half a row's drawing. Returns whether the
// selection's row was drawn last.
bool PaintChanges(const ElementLook& e, ListRecord& l, const ListLayout& g,
                  const TrackSpan& thumb) {
  const int32_t focusBack = e.id == FocusId ? ColorTitle : ColorShadow;
  const int16_t room = RowCells(g);
  RowCache cache;
  cache.rows[0].row = cache.rows[1].row = -1;
  cache.newest = 0;
  if (Kept.id != e.id || Kept.count != l.Count || Kept.room != room)
    StartKept(e.id, l.Count, room);
  bool selectionLast = l.Shown.SelectionLast != 0;
  const bool selectionFirst = selectionLast;
  for (int16_t sweep = 0; sweep < 2; ++sweep) {
    const bool selectionSweep = (sweep == 0) == selectionFirst;
    // Down the view when it scrolled down, up it when it scrolled up: the
    // text a position shows now is the one the next position showed.
    for (int16_t k = 0; k < g.visible; ++k) {
      const int16_t i = l.Top >= l.Shown.Top ? k : int16_t(g.visible - 1 - k);
      const int16_t row = int16_t(l.Top + i), shown = int16_t(l.Shown.Top + i);
      const bool selection = row == e.value;
      if (selection != selectionSweep) continue;
      if (selection != (shown == l.Shown.Selected)) {
        DrawViewRow(e, l, g, i, selectionLast);
      } else if (row != shown) {
        const RowTextView was = Held(e, l, cache, shown, room, -1);
        const RowTextView now = Held(e, l, cache, row, room, shown);
        const bool drew = selection ? DrawChangedCells(g, i, was, now, ColorLight, focusBack)
                                    : DrawChangedCells(g, i, was, now, e.foreColor, e.backColor);
        if (drew) selectionLast = selection;
      }
    }
  }
  if (l.Top != l.Shown.Top) DrawThumbMove(e, l, g, thumb);
  return selectionLast;
}

void DrawListBox(const ElementLook& e) {
  ListRecord* l = ListOf(e.id);
  if (!l) return;
  const Element& element = *ElementTable[e.id].Record;
  KeepInRows(e.id, *l, Visible(element));
  const ListLayout g = LayoutOf(element, *l);
  // e.value was read before KeepInRows: the selection as kept.
  ElementLook look = e;
  look.value = element.Value;
  const bool changes = ScreenShowsLastPaint(look, *l, g) && Opaque(look);
  // The thumb's place, worked out only when the first row shown moved.
  TrackSpan thumb = {l->Shown.ThumbStart, l->Shown.ThumbLength};
  if (!changes || l->Top != l->Shown.Top) thumb = g.bar ? BarOf(g, *l).thumb : TrackSpan{0, 0};
  if (!changes) StartKept(e.id, l->Count, RowCells(g));
  const bool selectionLast = changes ? PaintChanges(look, *l, g, thumb) : PaintWhole(look, *l, g);
  l->Shown = ListShown{l->Top,          element.Value,  int16_t(e.id == FocusId), l->Count,
                       element.AbsLeft, element.AbsTop, element.Width,            element.Height,
                       int16_t(selectionLast),          thumb.start,              thumb.length};
}

// The list alone is painted again (its marker left drawn): its own
// scrolling and selection moves, which the last paint tells it how to
// make.
void MarkRows(int16_t id) { SetProperty(id, PropDrawn, 0); }

// The first row shown moved to top: the list alone is redrawn.
void ScrollTo(int16_t id, ListRecord& l, int16_t top) {
  if (top == l.Top) return;
  l.Top = top;
  MarkRows(id);
}

// Row (kept among the rows; -1 with none) becomes the selection and is
// brought into view; Change when it moved and `change` is asked for.
void Select(int16_t id, ListRecord& l, int32_t row, bool change) {
  const int16_t visible = Visible(*ElementTable[id].Record);
  if (row >= l.Count) row = l.Count - 1;
  if (row < 0) row = l.Count > 0 ? 0 : -1;
  const int16_t chosen = static_cast<int16_t>(row);
  if (chosen != GetProperty(id, PropValue)) {
    SetProperty(id, PropValue, chosen);
    if (change) SetProperty(id, PropChange, FlagOn);
    MarkRows(id);
  }
  if (chosen < 0) return;
  if (chosen < l.Top) ScrollTo(id, l, chosen);
  else if (visible > 0 && chosen >= l.Top + visible) ScrollTo(id, l, int16_t(chosen - visible + 1));
  else if (visible == 0) ScrollTo(id, l, chosen);
}

// The scroll bar's own mouse code on the list's first row: for the time of
// the call the element's Value is Top, as on a scroll bar, and the
// selection and Change are put back after it.
void BarMouse(int16_t id, ListRecord& l, const ListLayout& g, int16_t x, int16_t y) {
  const int16_t selected = GetProperty(id, PropValue);
  const int16_t change = GetProperty(id, PropChange);
  const BarLayout b = BarOf(g, l);
  SetProperty(id, PropValue, l.Top);
  TrackMouse(id, l.Bar, b, x, y);
  const int16_t top = GetProperty(id, PropValue);
  SetProperty(id, PropValue, selected);
  SetProperty(id, PropChange, change);
  ScrollTo(id, l, top);
}

void ListMouse(int16_t id, int16_t x, int16_t y) {
  ListRecord* l = ListOf(id);
  if (!l) return;
  const Element& e = *ElementTable[id].Record;
  KeepInRows(id, *l, Visible(e));
  const ListLayout g = LayoutOf(e, *l);
  if (MouseHolder == id) {
    BarMouse(id, *l, g, x, y);
    return;
  }
  const bool press = GetProperty(id, PropLMDown) != 0;
  const bool twice = GetProperty(id, PropLMDblClick) != 0;
  if (!press && !twice) return;
  if (g.bar && x > g.rowsRight) {
    if (press) BarMouse(id, *l, g, x, y);
    return;
  }
  if (y < g.rowsTop) return;
  const int16_t index = int16_t((y - g.rowsTop) / ListRowHeight);
  const int32_t row = int32_t(l->Top) + index;
  if (index >= g.visible || row >= l->Count) return;
  if (press) Select(id, *l, row, true);
  if (twice && row == GetProperty(id, PropValue)) l->Activated = FlagOn;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

// The next row after the selection whose text starts with letter, wrapping
// round; -1 when none does.
int32_t RowStartingWith(const ListRecord& l, int16_t selected, char letter) {
  for (int32_t step = 1; step <= l.Count; ++step) {
    const int16_t row = static_cast<int16_t>((int32_t(selected) + step + l.Count) % l.Count);
    if (Upper(RowText(l, row)[0]) == Upper(letter)) return row;
  }
  return -1;
}

bool ListKey(int16_t id, uint16_t key) {
  ListRecord* l = ListOf(id);
  if (!l) return false;
  const int16_t visible = Visible(*ElementTable[id].Record);
  KeepInRows(id, *l, visible);
  const int16_t selected = GetProperty(id, PropValue);
  const uint8_t ascii = static_cast<uint8_t>(key & 0xFF);
  const int16_t page = visible > 1 ? int16_t(visible - 1) : 1;
  if (ascii == 0x0D) {
    if (selected < 0) return false;  // Enter is then the form's default button's
    l->Activated = FlagOn;
    return true;
  }
  if (ascii > 0x20 && ascii < 0x7F) {
    const int32_t row = RowStartingWith(*l, selected, static_cast<char>(ascii));
    if (row >= 0) Select(id, *l, row, true);
    return true;
  }
  // With no selection yet, any move starts at the first row.
  const int32_t from = selected;
  switch (key >> 8) {
    case 0x48: Select(id, *l, selected < 0 ? 0 : from - 1, true); return true;     // Up
    case 0x50: Select(id, *l, from + 1, true); return true;                        // Down
    case 0x49: Select(id, *l, from - page, true); return true;                     // PgUp
    case 0x51: Select(id, *l, selected < 0 ? page : from + page, true); return true;  // PgDn
    case 0x47: Select(id, *l, 0, true); return true;                               // Home
    case 0x4F: Select(id, *l, l->Count - 1, true); return true;                    // End
    default: return false;
  }
}

}  // namespace

const KindEntry ListBoxKind = {DrawListBox, HitsLaidOutRectangle, ListMouse, ListKey,
                               KindTakesFocus | KindDrawsInBox};

void CreateListBox(Element* record, ListRecord* list, int16_t parent, int16_t visible,
                   int16_t left, int16_t top, int16_t width, int16_t height) {
  RegisterKind(KindListBox, &ListBoxKind);
  CreateControl(record, parent, KindListBox, visible, left, top, width, height, "");
  SetKindData(record->Id, list);
  if (DebugReports && list->Count < 0) DebugReport("a negative row count: it is taken as 0");
  if (DebugReports && list->Count > 0 && !list->Items && !list->ItemText)
    DebugReport("a list with rows but neither items nor a row function: its rows are blank");
  list->Top = 0;
  list->Activated = 0;
  list->Bar = RangeRecord{};
  list->Shown = ListShown{};
  SetProperty(record->Id, PropValue, -1);
  // Hidden and of no size: never drawn, hit or focused.
  list->Marker = Element{};
  CreateControl(&list->Marker, record->Id, KindFrame, 0, 0, 0, 0, 0, "");
  KeepInRows(record->Id, *list, 0);
  if (!DoubleClickReaction) EnableDoubleClicks(true);
}

void SetListSelection(int16_t id, int16_t row) {
  ListRecord* l = ListOf(id);
  if (!l || GetProperty(id, PropKind) != KindListBox) return;
  KeepInRows(id, *l, Visible(*ElementTable[id].Record));
  if (DebugReports && row != -1 && l->Count == 0)
    DebugReport("a selection in a list with no rows: none is kept");
  else if (DebugReports && (row < -1 || row >= l->Count))
    DebugReport("a selection outside the list's rows: the nearest row is taken");
  if (row == -1) {
    if (GetProperty(id, PropValue) != -1) MarkRows(id);
    SetProperty(id, PropValue, -1);
    return;
  }
  Select(id, *l, row, false);
}

void SetListCount(int16_t id, int16_t count) {
  ListRecord* l = ListOf(id);
  if (!l || GetProperty(id, PropKind) != KindListBox) return;
  if (count < 0) {
    DebugReport("a negative row count: it is taken as 0");
    count = 0;
  }
  l->Count = count;
  KeepInRows(id, *l, Visible(*ElementTable[id].Record));
  MarkForRedraw(id);
}
