// The modal loop: the usual pass with every element outside one form left
// out of the hit test, until a button of the form or its close request
// ends it.
#include "gui/modal.h"

#include "gui/elements.h"
#include "mouse/mouse.h"
#include "pc/platform.h"

namespace {

// The button of form clicked in this pass, the form for its close request,
// else 0.
int16_t Ending(int16_t form) {
  if (GetProperty(form, PropCloseClick) != 0) return form;
  for (int16_t id = 1; id <= MaxElements; ++id)
    if (ElementTable[id].Used && GetProperty(id, PropKind) == KindButton &&
        GetProperty(id, PropLMClick) != 0 && FormOf(id) == form)
      return id;
  return 0;
}

}  // namespace

int16_t RunModal(int16_t form) {
  if (form == DesktopId || GetProperty(form, PropKind) != KindForm ||
      GetProperty(form, PropVisible) == 0) {
    if (DebugReports) DebugReport("RunModal needs a visible form other than the desktop");
    return 0;
  }
  ActivateForm(form);
  // Keys that work wherever the focus is (F10 and Alt+letter opening the
  // desktop's menus) would reach past the form: they are off meanwhile.
  bool (*const keyHook)(uint16_t) = KeyHook;
  KeyHook = nullptr;
  // Sampling into the program's own record keeps its mouse history whole
  // for the passes after.
  InputState own = {};
  InputState* input = PassInput ? PassInput : &own;
  int16_t current = PassCurrent;
  for (;;) {
    ClearEvents(current);
    DrawWhatIsDue();
    SampleInput(input);
    current = HitTest(input->X, input->Y);
    if (FormOf(current) != form) current = 0;
    UpdateMouseEvents(current, input->X, input->PreviousX, input->Y, input->PreviousY,
                      input->Buttons, input->PreviousButtons);
    const int16_t titled = FormOf(FocusId);
    DispatchEvents(current, input->X, input->Y);
    QueueTitleBars(titled);
    PassCurrent = current;
    const int16_t end = Ending(form);
    if (end != 0) {
      KeyHook = keyHook;
      return end;
    }
  }
}
