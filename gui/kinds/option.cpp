// Option boxes: the option boxes of one container form a group; a click
// (or Space while it has the focus) sets one, clears the others and raises
// Change on it.
#include "gui/kinds/look.h"
#include "gui/render.h"

void SelectOption(int16_t option) {
  const int16_t parent = GetProperty(option, PropParent);
  SetProperty(option, PropValue, FlagOn);
  SetProperty(option, PropChange, FlagOn);
  for (int16_t id = 1; id <= MaxElements; ++id) {
    if (!ElementTable[id].Used || id == option) continue;
    if (GetProperty(id, PropKind) != KindOptionBox) continue;
    if (GetProperty(id, PropParent) != parent) continue;
    SetProperty(id, PropValue, FlagOff);
    MarkForRedraw(id);
  }
  MarkForRedraw(option);
}

namespace {

void DrawOption(const ElementLook& e) { DrawIndicatorControl(e, GlyphDot); }

void OptionMouse(int16_t id, int16_t, int16_t) {
  if (GetProperty(id, PropLMClick)) SelectOption(id);
}

}  // namespace

const KindEntry OptionBoxKind = {DrawOption, HitsLaidOutRectangle, OptionMouse, nullptr,
    KindTakesFocus | KindSpaceClicks};
