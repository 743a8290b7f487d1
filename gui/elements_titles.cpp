// Title bars that follow the focus. A form draws its title bar in the
// active colour when it is the form of the focus, but a press marks only
// the forms it activates and deactivates. A press on the desktop or on one
// of its controls moves the focus to the desktop and activates nothing;
// the held button off the focused control leaves the focus on nothing;
// Tab from nothing puts it back on the active form. The title bars that
// change colour then are repainted here, each on its own strip, so that
// the screen is the one a full repaint would show without a full repaint
// wiping what a program drew on its forms.
#include "gui/elements.h"

#include "svga/raster.h"

// The forms whose title bar is due, by id.
static bool TitleDue[MaxElements + 1];
static bool AnyTitleDue = false;

static void Due(int16_t form) {
  if (!IsElementId(form)) return;
  TitleDue[form] = true;
  AnyTitleDue = true;
}

void QueueTitleBars(int16_t before) {
  const int16_t now = FormOf(FocusId);
  if (now == before) return;
  Due(before);
  Due(now);
}

bool TitleBarsDue() { return AnyTitleDue; }

void ForgetTitleBars() {
  for (bool& due : TitleDue) due = false;
  AnyTitleDue = false;
}

namespace {

struct Box {
  int16_t left, top, right, bottom;  // right and bottom excluded
};

// The clip window DrawAll gives a form, as the screen cuts it, with its
// bottom at `bottom` (inclusive) when that is given.
Box ClipOf(int16_t form, int bottom) {
  int left = GetProperty(form, PropLeft);
  int top = GetProperty(form, PropTop);
  const int right = left + GetProperty(form, PropWidth);
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  auto edge = [](int v) { return static_cast<int16_t>(v > INT16_MAX ? INT16_MAX : v); };
  SetClipWindow(int16_t(left), int16_t(top), edge(right + 1), edge(bottom + 1));
  return {GraphicsState.ClipLeft, GraphicsState.ClipTop, GraphicsState.ClipRight,
          GraphicsState.ClipBottom};
}

Box Overlap(const Box& a, const Box& b) {
  return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
          a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

// A form and its controls drawn again inside `box`: they are all marked
// (not the forms inside the desktop, which have their own turn) and drawn
// clipped to it. Everything else of them is on the screen already, as the
// DrawAll before left it.
void DrawFormIn(int16_t form, const Box& box) {
  if (box.left >= box.right || box.top >= box.bottom) return;
  for (int16_t id = 1; id <= MaxElements; ++id)
    if (ElementTable[id].Used && FormOf(id) == form) SetProperty(id, PropDrawn, 0);
  SetClipWindow(box.left, box.top, box.right, box.bottom);
  DrawTree(form);
}

// The title bar of the form at `index` of the stacking list, and what the
// forms above it cover of it, drawn in their order as DrawAll draws them.
void DrawTitleStrip(int16_t index) {
  const int16_t form = StackingList[index];
  if (GetProperty(form, PropKind) != KindForm || GetProperty(form, PropVisible) == 0) return;
  const int top = GetProperty(form, PropTop);
  const int bottom = top + GetProperty(form, PropHeight);
  const int titleBottom = top + TitleHeight;
  const Box strip = ClipOf(form, titleBottom < bottom ? titleBottom : bottom);
  for (int16_t i = index; i < StackingSize && StackingList[i] != 0; ++i) {
    const int16_t above = StackingList[i];
    if (GetProperty(above, PropKind) != KindForm) continue;
    const int aboveBottom = GetProperty(above, PropTop) + GetProperty(above, PropHeight);
    DrawFormIn(above, Overlap(strip, ClipOf(above, aboveBottom)));
  }
  SetClipWindow(0, 0, ScreenWidth, ScreenHeight);
}

}  // namespace

void DrawTitleBars() {
  if (!AnyTitleDue) return;
  for (int16_t i = 0; i < StackingSize && StackingList[i] != 0; ++i) {
    const int16_t form = StackingList[i];
    if (!IsElementId(form) || !TitleDue[form]) continue;
    DrawTitleStrip(i);
  }
  ForgetTitleBars();
}
