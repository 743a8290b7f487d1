// The drawing pass: forms bottom to top, each in its own clip window; the
// layout of controls from their containers' client origins; visibility
// handed down from containers to controls.
#include "gui/elements.h"

#include "gui/render.h"
#include "svga/raster.h"

static constexpr int MaxTreeDepth = MaxElements;

// A form may sit anywhere a drag put it; keep its far edges from wrapping
// round when they become clip coordinates.
static int16_t ClipCoordinate(int value) {
  return static_cast<int16_t>(value > INT16_MAX ? INT16_MAX : value);
}

// The walk of DrawAll. Drawing (Check false) paints the marked elements and
// lays the controls out; checking (Check true) changes nothing and answers
// whether drawing would change anything: an element reached with `Drawn` 0,
// or a control whose position or `Shown` the layout would set anew. The
// check stops at the first such element; every value it reads before that
// is one drawing would leave as it is, so both follow the same tree.
template <bool Check>
static bool WalkSubtree(int16_t id, int depth) {
  if (Check) {
    if (IsElementId(id) && ElementTable[id].Used && GetProperty(id, PropDrawn) == 0)
      return true;
  } else {
    DrawElement(id);
  }
  // Hit testing never reaches inside what covers no area; nothing inside
  // it is drawn either.
  if (depth > MaxTreeDepth || !OccupiesArea(id)) return false;
  const bool isForm = GetProperty(id, PropKind) == KindForm;
  // Controls of a minimised form keep their last positions and stay hidden.
  if (isForm && GetProperty(id, PropWindowState) == WindowMinimized) return false;
  const int originX = isForm ? GetProperty(id, PropLeft) + 2
                             : GetProperty(id, PropAbsLeft);
  const int originY = isForm ? GetProperty(id, PropTop) + TitleHeight
                             : GetProperty(id, PropAbsTop);
  const bool shown = GetProperty(id, PropShown) != 0;
  for (int16_t child = 1; child <= MaxElements; ++child) {
    if (!IsChildOf(child, id)) continue;
    if (GetProperty(child, PropKind) == KindForm) continue;
    const int16_t absLeft = static_cast<int16_t>(originX + GetProperty(child, PropLeft));
    const int16_t absTop = static_cast<int16_t>(originY + GetProperty(child, PropTop));
    const bool show = shown && GetProperty(child, PropVisible) != 0;
    if (Check) {
      if (GetProperty(child, PropAbsLeft) != absLeft ||
          GetProperty(child, PropAbsTop) != absTop ||
          (show && GetProperty(child, PropShown) == 0))
        return true;
    } else {
      SetProperty(child, PropAbsLeft, absLeft);
      SetProperty(child, PropAbsTop, absTop);
      if (show) SetProperty(child, PropShown, 1);
    }
    if (WalkSubtree<Check>(child, depth + 1)) return true;
  }
  return false;
}

void DrawTree(int16_t id) { WalkSubtree<false>(id, 0); }

// Forms bottom to top, each with the clip window DrawAll gives it. With
// Check, nothing is drawn and no clip window set: the result is whether
// some form's tree would change, and `area` the bounds of those forms'
// clip windows.
template <bool Check>
static bool WalkForms(int16_t* area) {
  bool pending = false;
  for (int16_t i = 0; i < StackingSize; ++i) {
    const int16_t form = StackingList[i];
    if (form == 0) break;
    if (GetProperty(form, PropKind) != KindForm) continue;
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
      DrawTree(form);
      SetClipWindow(0, 0, ScreenWidth, ScreenHeight);
      continue;
    }
    if (!WalkSubtree<true>(form, 0)) continue;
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

void DrawAll() { WalkForms<false>(nullptr); }

bool DrawAllPending(int16_t area[4]) { return WalkForms<true>(area); }
