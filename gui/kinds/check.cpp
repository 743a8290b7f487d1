// Check boxes: a click on the active form toggles Value and raises Change;
// so does Space while it has the focus.
#include "gui/kinds/look.h"
#include "gui/render.h"

void ToggleCheck(int16_t check) {
  const int16_t value = GetProperty(check, PropValue);
  SetProperty(check, PropValue, value == 0 ? FlagOn : FlagOff);
  SetProperty(check, PropChange, FlagOn);
  MarkForRedraw(check);
}

namespace {

void DrawCheck(const ElementLook& e) { DrawIndicatorControl(e, GlyphCheck); }

void CheckMouse(int16_t id, int16_t, int16_t) {
  if (GetProperty(id, PropLMClick) && FormOf(id) == ActiveForm) ToggleCheck(id);
}

}  // namespace

const KindEntry CheckKind = {DrawCheck, HitsLaidOutRectangle, CheckMouse, nullptr,
    KindTakesFocus | KindSpaceClicks};
