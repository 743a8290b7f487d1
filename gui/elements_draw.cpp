// The drawing pass: forms bottom to top, each in its own clip window; the
// layout of controls from their containers' client origins; visibility
// handed down from containers to controls.
#include "gui/elements.h"

#include "gui/kinds.h"
#include "gui/render.h"
#include "mouse/mouse.h"
#include "pc/platform.h"
#include "svga/raster.h"

static constexpr int MaxTreeDepth = MaxElements;

// A form may sit anywhere a drag put it; keep its far edges from wrapping
// round when they become clip coordinates.
static int16_t ClipCoordinate(int value) {
  return static_cast<int16_t>(value > INT16_MAX ? INT16_MAX : value);
}

// Each element's controls in ascending id order, as the walk visits them:
// the first child of an id and the next sibling of each, 0 ending a list.
// Made in one look at the table per walk, so that visiting an element does
// not ask all ids whether they are its children.
struct ChildLists {
  uint8_t First[MaxElements + 1];
  uint8_t Next[MaxElements + 1];
};
static_assert(MaxElements < 256, "ids fit a byte");

static void MakeChildLists(ChildLists* lists) {
  for (int16_t id = 0; id <= MaxElements; ++id) lists->First[id] = lists->Next[id] = 0;
  const int16_t highest = TracksHighestElementId ? HighestElementId : MaxElements;
  for (int16_t id = highest; id >= 1; --id) {
    const ElementTableRow& row = ElementTable[id];
    if (!row.Used || !row.Record) continue;
    const int16_t parent = row.Record->Parent;
    if (!IsChildOf(id, parent)) continue;
    lists->Next[id] = lists->First[parent];
    lists->First[parent] = static_cast<uint8_t>(id);
  }
}

// The walk of DrawAll. Drawing (Check false) paints the marked elements and
// lays the controls out; checking (Check true) changes nothing and answers
// whether drawing would change anything: an element reached with `Drawn` 0,
// or a control whose position or `Shown` the layout would set anew. The
// check stops at the first such element; every value it reads before that
// is one drawing would leave as it is, so both follow the same tree.
// Every id the walk reaches is a registered one (a form of the stacking
// list, of kind form, or a control from the child lists), so it reads and
// writes the records directly.
template <bool Check>
static bool WalkSubtree(int16_t id, int depth, const ChildLists& lists) {
  Element& e = *ElementTable[id].Record;
  if (Check) {
    if (e.Drawn == 0) return true;
  } else {
    DrawElement(id);
  }
  // Hit testing never reaches inside what covers no area; nothing inside
  // it is drawn either.
  if (depth > MaxTreeDepth || !OccupiesArea(id)) return false;
  const bool isForm = e.Kind == KindForm;
  // Controls of a minimised form keep their last positions and stay hidden.
  if (isForm && e.WindowState == WindowMinimized) return false;
  const int originX = isForm ? e.Left + 2 : e.AbsLeft;
  const int originY = isForm ? e.Top + TitleHeight : e.AbsTop;
  const bool shown = e.Shown != 0;
  for (int16_t child = lists.First[id]; child != 0; child = lists.Next[child]) {
    Element& c = *ElementTable[child].Record;
    if (c.Kind == KindForm) continue;
    const int16_t absLeft = static_cast<int16_t>(originX + c.Left);
    const int16_t absTop = static_cast<int16_t>(originY + c.Top);
    const bool show = shown && c.Visible != 0;
    if (Check) {
      if (c.AbsLeft != absLeft || c.AbsTop != absTop || (show && c.Shown == 0)) return true;
    } else {
      c.AbsLeft = absLeft;
      c.AbsTop = absTop;
      if (show) c.Shown = 1;
    }
    if (WalkSubtree<Check>(child, depth + 1, lists)) return true;
  }
  return false;
}

void DrawTree(int16_t id) {
  // What names no registered element covers no area: nothing inside it is
  // drawn (and DrawElement draws nothing of it).
  if (!IsElementId(id) || !ElementTable[id].Used || !ElementTable[id].Record) {
    DrawElement(id);
    return;
  }
  ChildLists lists;
  MakeChildLists(&lists);
  WalkSubtree<false>(id, 0, lists);
}

// Forms bottom to top, each with the clip window DrawAll gives it. With
// Check, nothing is drawn and no clip window set: the result is whether
// some form's tree would change, and `area` the bounds of those forms'
// clip windows.
template <bool Check>
__attribute__((always_inline)) static inline bool WalkFormsWith(int16_t* area,
                                                                const ChildLists& lists) {
  bool pending = false;
  for (int16_t i = 0; i < StackingSize; ++i) {
    const int16_t form = StackingList[i];
    if (form == 0) break;
    if (GetProperty(form, PropKind) != KindForm) continue;  // also: not registered
    const Element& f = *ElementTable[form].Record;
    int left = f.Left;
    int top = f.Top;
    const int right = left + f.Width;
    const int bottom = top + f.Height;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    // The clip window excludes its right and bottom: + 1 keeps the form's
    // last column and row drawable.
    const int16_t clipRight = ClipCoordinate(right + 1);
    const int16_t clipBottom = ClipCoordinate(bottom + 1);
    if (!Check) {
      SetClipWindow(static_cast<int16_t>(left), static_cast<int16_t>(top), clipRight,
                    clipBottom);
      WalkSubtree<false>(form, 0, lists);
      SetClipWindow(0, 0, ScreenWidth, ScreenHeight);
      continue;
    }
    if (!WalkSubtree<true>(form, 0, lists)) continue;
    const int16_t box[4] = {ClipCoordinate(left), ClipCoordinate(top), clipRight, clipBottom};
    if (!pending) {
      for (int k = 0; k < 4; ++k) area[k] = box[k];
    } else {
      for (int k = 0; k < 2; ++k)
        if (box[k] < area[k]) area[k] = box[k];
      for (int k = 2; k < 4; ++k)
        if (box[k] > area[k]) area[k] = box[k];
    }
    pending = true;
  }
  return pending;
}

template <bool Check>
static bool WalkForms(int16_t* area) {
  ChildLists lists;
  MakeChildLists(&lists);
  return WalkFormsWith<Check>(area, lists);
}

void DrawAll() {
  // Drawing under the software cursor leaves its saved background stale:
  // the next HideCursor puts old pixels back over the new ones.
  if (DebugReports && CursorShown)
    DebugReport("DrawAll while the software cursor is shown");
  WalkForms<false>(nullptr);
}

bool DrawAllPending(int16_t area[4]) { return WalkForms<true>(area); }

// Where the drawing of DrawAll may paint, found by a walk that follows the
// drawing walk without changing anything: the bounds (right and bottom
// exclusive) of the boxes of the elements it would draw, each its own
// rectangle where its kind draws in its box, else its form's clip window;
// `beyond` when one of them is of a kind that draws beyond its form;
// `pending` also for a control that the layout would place or show anew.
struct PaintArea {
  int16_t box[4];
  bool any, beyond, pending;
};

static void AddBox(PaintArea& a, int left, int top, int right, int bottom) {
  const int16_t box[4] = {ClipCoordinate(left < 0 ? 0 : left), ClipCoordinate(top < 0 ? 0 : top),
                          ClipCoordinate(right), ClipCoordinate(bottom)};
  if (!a.any) {
    for (int k = 0; k < 4; ++k) a.box[k] = box[k];
  } else {
    for (int k = 0; k < 2; ++k)
      if (box[k] < a.box[k]) a.box[k] = box[k];
    for (int k = 2; k < 4; ++k)
      if (box[k] > a.box[k]) a.box[k] = box[k];
  }
  a.any = true;
}

// The subtree of id, which the drawing walk would place at (absLeft,
// absTop) (a form at its Left and Top); clip is its form's clip window.
static void FindPaintArea(int16_t id, int16_t absLeft, int16_t absTop, int depth,
                          const ChildLists& lists, const int16_t* clip, PaintArea& a) {
  const Element& e = *ElementTable[id].Record;
  if (e.Drawn == 0) {
    a.pending = true;
    const KindEntry* kind = e.Kind > 0 && e.Kind < KindLimit ? KindTable[e.Kind] : nullptr;
    if (kind && (kind->Flags & KindDrawsBeyondForm)) a.beyond = true;
    if (kind && (kind->Flags & KindDrawsInBox) && e.Width >= 0 && e.Height >= 0)
      AddBox(a, absLeft, absTop, int(absLeft) + e.Width + 1, int(absTop) + e.Height + 1);
    else
      AddBox(a, clip[0], clip[1], clip[2], clip[3]);
  }
  if (depth > MaxTreeDepth || !OccupiesArea(id)) return;
  const bool isForm = e.Kind == KindForm;
  if (isForm && e.WindowState == WindowMinimized) return;
  const int originX = isForm ? e.Left + 2 : absLeft;
  const int originY = isForm ? e.Top + TitleHeight : absTop;
  const bool shown = e.Shown != 0;
  for (int16_t child = lists.First[id]; child != 0; child = lists.Next[child]) {
    const Element& c = *ElementTable[child].Record;
    if (c.Kind == KindForm) continue;
    const int16_t left = static_cast<int16_t>(originX + c.Left);
    const int16_t top = static_cast<int16_t>(originY + c.Top);
    const bool show = shown && c.Visible != 0;
    if (c.AbsLeft != left || c.AbsTop != top || (show && c.Shown == 0)) a.pending = true;
    FindPaintArea(child, left, top, depth + 1, lists, clip, a);
  }
}

// Every form of the stacking list with the clip window DrawAll gives it.
static void FindPaintAreas(PaintArea& a, const ChildLists& lists) {
  a.any = a.beyond = a.pending = false;
  for (int16_t i = 0; i < StackingSize; ++i) {
    const int16_t form = StackingList[i];
    if (form == 0) break;
    if (GetProperty(form, PropKind) != KindForm) continue;
    const Element& f = *ElementTable[form].Record;
    const int left = f.Left < 0 ? 0 : f.Left, top = f.Top < 0 ? 0 : f.Top;
    const int16_t clip[4] = {ClipCoordinate(left), ClipCoordinate(top),
                             ClipCoordinate(f.Left + f.Width + 1),
                             ClipCoordinate(f.Top + f.Height + 1)};
    FindPaintArea(form, f.Left, f.Top, 0, lists, clip, a);
  }
}

#if defined(PLATFORM_DOS)
constexpr bool ShareChildLists = false;
#else
constexpr bool ShareChildLists = true;
#endif

// Whether the cursor's 16 x 16 box, where it was last drawn, meets the
// area (right and bottom exclusive).
static bool MeetsCursor(const int16_t area[4]) {
  return CursorX < area[2] && area[0] < CursorX + 16 && CursorY < area[3] &&
         area[1] < CursorY + 16;
}

// Where what DrawAll paints is clear of the cursor, drawing with the
// cursor up touches none of its pixels nor the background saved under it,
// and the screen ends as a hide, DrawAll and show would leave it. For that
// drawing the cursor counts as down (no debug report: nothing is drawn
// under it), and is up again after it; ShowCursor then takes the driver's
// position, and MoveCursor follows it there as the show after a hide would
// have drawn it.
void DrawPending() {
  if (!CursorShown || CursorStale) {
    HideCursor();
    DrawAll();
    ShowCursor();
    return;
  }
  ChildLists lists;
  MakeChildLists(&lists);
  PaintArea a;
  FindPaintAreas(a, lists);
  if (!a.pending) return;
  if (a.beyond || (a.any && MeetsCursor(a.box))) {
    HideCursor();
    DrawAll();
    ShowCursor();
    return;
  }
  CursorShown = 0;
  // The tree is as the check found it: on the host the drawing walks the
  // same child lists (a build costs about what the check's walk does);
  // the DOS build keeps the one copy of the walk, inside DrawAll, for its
  // code size.
  if (ShareChildLists)
    WalkFormsWith<false>(nullptr, lists);
  else
    DrawAll();
  CursorShown = 1;
  ShowCursor();
  MoveCursor();
}
