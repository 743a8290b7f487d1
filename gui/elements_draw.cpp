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

static void DrawSubtree(int16_t id, int depth) {
  DrawElement(id);
  // Hit testing never reaches inside what covers no area; nothing inside
  // it is drawn either.
  if (depth > MaxTreeDepth || !OccupiesArea(id)) return;
  const bool isForm = GetProperty(id, PropKind) == KindForm;
  // Controls of a minimised form keep their last positions and stay hidden.
  if (isForm && GetProperty(id, PropWindowState) == WindowMinimized) return;
  const int originX = isForm ? GetProperty(id, PropLeft) + 2
                             : GetProperty(id, PropAbsLeft);
  const int originY = isForm ? GetProperty(id, PropTop) + TitleHeight
                             : GetProperty(id, PropAbsTop);
  const bool shown = GetProperty(id, PropShown) != 0;
  for (int16_t child = 1; child <= MaxElements; ++child) {
    if (!IsChildOf(child, id)) continue;
    if (GetProperty(child, PropKind) == KindForm) continue;
    SetProperty(child, PropAbsLeft,
                static_cast<int16_t>(originX + GetProperty(child, PropLeft)));
    SetProperty(child, PropAbsTop,
                static_cast<int16_t>(originY + GetProperty(child, PropTop)));
    if (shown && GetProperty(child, PropVisible) != 0)
      SetProperty(child, PropShown, 1);
    DrawSubtree(child, depth + 1);
  }
}

void DrawTree(int16_t id) { DrawSubtree(id, 0); }

void DrawAll() {
  // Drawing under the software cursor leaves its saved background stale:
  // the next HideCursor puts old pixels back over the new ones.
  if (DebugReports && CursorShown)
    DebugReport("DrawAll while the software cursor is shown");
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
    SetClipWindow(static_cast<int16_t>(left), static_cast<int16_t>(top),
                  ClipCoordinate(right + 1), ClipCoordinate(bottom + 1));
    DrawTree(form);
    SetClipWindow(0, 0, ScreenWidth, ScreenHeight);
  }
}
