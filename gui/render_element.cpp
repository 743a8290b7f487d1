// DrawElement: the properties every look reads, taken once, handed to the
// look of the element's kind (gui/kinds/).
#include "gui/elements.h"
#include "gui/kinds.h"
#include "gui/kinds/look.h"
#include "gui/render.h"

namespace {

ElementLook ReadLook(int16_t id) {
  ElementLook e;
  e.id = id;
  e.kind = GetProperty(id, PropKind);
  e.visible = GetProperty(id, PropVisible);
  e.shown = GetProperty(id, PropShown);
  e.style = GetProperty(id, PropStyle);
  e.lmDown = GetProperty(id, PropLMDown);
  e.value = GetProperty(id, PropValue);
  e.windowState = GetProperty(id, PropWindowState);
  // A form is placed on the screen; a control where the last layout pass
  // put it.
  bool form = e.kind == KindForm;
  e.x1 = GetProperty(id, form ? PropLeft : PropAbsLeft);
  e.y1 = GetProperty(id, form ? PropTop : PropAbsTop);
  e.x2 = FarEdge(e.x1, GetProperty(id, PropWidth));
  e.y2 = FarEdge(e.y1, GetProperty(id, PropHeight));
  e.foreColor = GetPropertyLong(id, PropForeColor);
  e.backColor = GetPropertyLong(id, PropBackColor);
  e.topLeftColor = GetPropertyLong(id, PropTopLeftColor);
  e.bottomRightColor = GetPropertyLong(id, PropBottomRightColor);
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
