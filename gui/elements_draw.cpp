// The drawing pass: forms bottom to top, each in its own clip window; the
// layout of controls from their containers' client origins; visibility
// handed down from containers to controls.
#include "gui/elements.h"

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
  for (int16_t id = MaxElements; id >= 1; --id) {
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
static bool WalkForms(int16_t* area) {
  ChildLists lists;
  MakeChildLists(&lists);
  bool pending = false;
  for (int16_t i = 0; i < StackingSize; ++i) {
    const int16_t form = StackingList[i];
    if (form == 0) break;
    if (GetProperty(form, PropKind) != KindForm) continue;  // also: not registered
    int left = GetProperty(form, PropLeft);
    int top = GetProperty(form, PropTop);
    const int right = left + GetProperty(form, PropWidth);
    const int bottom = top + GetProperty(form, PropHeight);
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

void DrawAll() {
  // Drawing under the software cursor leaves its saved background stale:
  // the next HideCursor puts old pixels back over the new ones.
  if (DebugReports && CursorShown)
    DebugReport("DrawAll while the software cursor is shown");
  WalkForms<false>(nullptr);
}

bool DrawAllPending(int16_t area[4]) { return WalkForms<true>(area); }
