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

// A form already marked is drawn whole by the next DrawAll, in the colour
// the focus then gives it.
static void Due(int16_t form) {
  if (!IsElementId(form) || GetProperty(form, PropDrawn) == 0) return;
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

int16_t Edge(int32_t v) { return static_cast<int16_t>(v > INT16_MAX ? INT16_MAX : v); }
int16_t Larger(int16_t a, int16_t b) { return a > b ? a : b; }
int16_t Smaller(int16_t a, int16_t b) { return a < b ? a : b; }

// Cuts `box` to the clip window DrawAll gives a form (only its title bar's
// rows with `title`), as SetClipWindow cuts that to the screen.
void CutToForm(int16_t form, bool title, Box* box) {
  const Element& e = *ElementTable[form].Record;
  const int16_t rows = title && TitleHeight < e.Height ? TitleHeight : e.Height;
  SetClipWindow(e.Left, e.Top, Edge(int32_t(e.Left) + e.Width + 1),
                Edge(int32_t(e.Top) + rows + 1));
  const GraphicsStateRecord& g = GraphicsState;
  box->left = Larger(box->left, g.ClipLeft);
  box->top = Larger(box->top, g.ClipTop);
  box->right = Smaller(box->right, g.ClipRight);
  box->bottom = Smaller(box->bottom, g.ClipBottom);
}

// The title bar of the form at `index` of the stacking list, and what the
// forms above it cover of it, drawn again in their order as DrawAll draws
// them: each form with its controls (not the forms inside the desktop,
// which have their own turn), marked and clipped to its part of the strip.
// Everything else of them is on the screen already, as the DrawAll before
// left it.
void DrawTitleStrip(int16_t index) {
  const int16_t form = StackingList[index];
  if (GetProperty(form, PropKind) != KindForm || GetProperty(form, PropVisible) == 0) return;
  Box strip = {0, 0, INT16_MAX, INT16_MAX};
  CutToForm(form, true, &strip);
  for (int16_t i = index; i < StackingSize && StackingList[i] != 0; ++i) {
    const int16_t above = StackingList[i];
    if (GetProperty(above, PropKind) != KindForm) continue;  // also: not registered
    Box box = strip;
    CutToForm(above, false, &box);
    if (box.left >= box.right || box.top >= box.bottom) continue;
    for (int16_t id = 1; id <= MaxElements; ++id)
      if (FormOf(id) == above) ElementTable[id].Record->Drawn = 0;  // FormOf: registered
    SetClipWindow(box.left, box.top, box.right, box.bottom);
    DrawTree(above);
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
