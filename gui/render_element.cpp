// DrawElement: the properties every look reads, taken once, handed to the
// look of the element's kind (gui/kinds/).
#include "gui/elements.h"
#include "gui/kinds.h"
#include "gui/kinds/look.h"
#include "gui/render.h"

namespace {

// Read from the record itself: DrawElement calls this only for an element
// that covers an area, which is a registered one.
ElementLook ReadLook(int16_t id) {
  const Element& r = *ElementTable[id].Record;
  ElementLook e;
  e.id = id;
  e.kind = r.Kind;
  e.visible = r.Visible;
  e.shown = r.Shown;
  e.style = r.Style;
  e.lmDown = r.LMDown;
  e.value = r.Value;
  e.windowState = r.WindowState;
  // A form is placed on the screen; a control where the last layout pass
  // put it.
  bool form = e.kind == KindForm;
  e.x1 = form ? r.Left : r.AbsLeft;
  e.y1 = form ? r.Top : r.AbsTop;
  e.x2 = FarEdge(e.x1, r.Width);
  e.y2 = FarEdge(e.y1, r.Height);
  e.foreColor = r.ForeColor;
  e.backColor = r.BackColor;
  e.topLeftColor = r.TopLeftColor;
  e.bottomRightColor = r.BottomRightColor;
  e.caption = GetCaption(id);
  return e;
}

}  // namespace

void DrawElement(int16_t id) {
  if (id == 0 || GetProperty(id, PropDrawn) != 0) return;
  // An unknown kind or a negative size covers no area and has no look.
  if (OccupiesArea(id)) {
    const ElementLook e = ReadLook(id);
    // A form shows while Visible, a control while the layout has it Shown.
    if ((e.kind == KindForm ? e.visible : e.shown) != 0) KindOf(id)->Draw(e);
  }
  SetProperty(id, PropDrawn, 1);
}
