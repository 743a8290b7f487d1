// Buttons: a raised bevel with its caption, drawn pressed (edges swapped,
// caption moved down and right) while the left button is down on it.
// Space or Enter on a focused button clicks it.
#include "gui/kinds/look.h"
#include "gui/render.h"

namespace {

void DrawButton(const ElementLook& e) {
  // Pressed: the edge colours change places and only the caption box's left
  // and top sides move in, so the caption shifts down and right.
  bool pressed = e.lmDown != 0;
  int16_t inset = pressed ? 4 : 2;
  DrawBevel(e.x1, e.y1, e.x2, e.y2,
            pressed ? e.bottomRightColor : e.topLeftColor, e.backColor,
            pressed ? e.topLeftColor : e.bottomRightColor);
  DrawCaption(int16_t(e.x1 + inset), int16_t(e.y1 + inset),
              int16_t(e.x2 - 2), int16_t(e.y2 - 2), e.caption,
              CaptionAlignment(e), e.foreColor, e.backColor);
}

// Repaint on press and on release: the look follows `LMDown`. Only on the
// active form, whose buttons answer the mouse.
void ButtonMouse(int16_t id, int16_t, int16_t) {
  const Element& e = *ElementTable[id].Record;
  if (e.Parent == ActiveForm && (e.LMDown || e.LMUp)) SetProperty(id, PropDrawn, 0);
}

}  // namespace

const KindEntry ButtonKind = {DrawButton, HitsLaidOutRectangle, ButtonMouse, nullptr,
    KindTakesFocus | KindSpaceClicks | KindEnterClicks};
