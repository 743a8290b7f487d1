// One sample of mouse and keyboard per pass, turned into event flags on the
// element under the mouse; flags of every other element are reset at the
// end of the pass.
#include "gui/elements.h"

#include "mouse/mouse.h"
#include "pc/platform.h"

void SampleInput(InputState* input) {
  MoveCursor();
  input->PreviousX = input->X;
  input->PreviousY = input->Y;
  input->PreviousButtons = input->Buttons;
  input->X = static_cast<int16_t>(GetMouseX());
  input->Y = static_cast<int16_t>(GetMouseY());
  input->Buttons = static_cast<int16_t>(GetMouseButtons());
  uint16_t key = 0;
  input->KeyWaiting = KeyboardReadKey(&key) ? 1 : 0;
  input->Key = input->KeyWaiting ? key : 0;
  LastKey = input->Key;
}

static void SetFlags(int16_t id, const int16_t* properties, int count,
                     int16_t value) {
  for (int i = 0; i < count; ++i) SetProperty(id, properties[i], value);
}

void UpdateMouseEvents(int16_t current, int16_t x, int16_t previousX,
                       int16_t y, int16_t previousY, int16_t buttons,
                       int16_t previousButtons) {
  // Nothing under the mouse, or an id that names no element: no flags, and
  // the active form's are left for ClearEvents.
  if (GetProperty(current, PropId) == 0) return;
  SetProperty(current, PropLostFocus, FlagOff);
  SetProperty(current, PropGotFocus, FlagOff);
  SetProperty(current, PropChange, FlagOff);
  if (ActiveForm != 0) {
    static const int16_t activeFormFlags[] = {PropLostFocus, PropGotFocus,
                                              PropCloseClick, PropMaximized,
                                              PropMinimized};
    SetFlags(ActiveForm, activeFormFlags, 5, FlagOff);
  }
  const bool moved = x != previousX || y != previousY;
  SetProperty(current, PropMMove, moved ? FlagOn : FlagOff);

  // Only none, left alone and right alone are told apart; any other pair
  // (both buttons, the middle one) leaves every button flag as it was.
  const int16_t from = previousButtons, to = buttons;
  const bool focused = current == FocusId;
  if (from == 0 && to == 0) {
    static const int16_t all[] = {PropLMDown, PropLMUp, PropLMClick, PropLMHold,
                                  PropRMDown, PropRMUp, PropRMClick, PropRMHold};
    SetFlags(current, all, 8, FlagOff);
  } else if (from == 1 && to == 1) {
    static const int16_t left[] = {PropLMDown, PropLMUp, PropLMClick};
    SetFlags(current, left, 3, FlagOff);
    SetProperty(current, PropLMHold, FlagOn);
  } else if (from == 0 && to == 1) {
    SetProperty(current, PropLMDown, FlagOn);
    SetProperty(current, PropLMUp, FlagOff);
  } else if (from == 1 && to == 0) {
    SetProperty(current, PropLMUp, FlagOn);
    SetProperty(current, PropLMDown, FlagOff);
    if (focused) SetProperty(current, PropLMClick, FlagOn);
  } else if (from == 2 && to == 2) {
    static const int16_t right[] = {PropRMDown, PropRMUp, PropRMClick};
    SetFlags(current, right, 3, FlagOff);
    SetProperty(current, PropRMHold, FlagOn);
  } else if (from == 0 && to == 2) {
    SetProperty(current, PropRMDown, FlagOn);
    SetProperty(current, PropRMUp, FlagOff);
  } else if (from == 2 && to == 0) {
    SetProperty(current, PropRMUp, FlagOn);
    SetProperty(current, PropRMDown, FlagOff);
    if (focused) SetProperty(current, PropRMClick, FlagOn);
  }
  if (DoubleClickReaction) DoubleClickReaction(current, x, y, from, to);
}

// Forms also lose their window flags (up to `Resized`); controls keep
// `Value`, which sits right after the last common flag.
void ClearEvents(int16_t current) {
  for (int16_t id = 1; id <= MaxElements; ++id) {
    if (!ElementTable[id].Used || id == current) continue;
    const int16_t kind = GetProperty(id, PropKind);
    if (kind == 0) continue;
    const int16_t last = kind == KindForm ? PropResized : PropGotFocus;
    // Straight into the record (the row is used and, having a kind, has
    // one): the main loop clears a dozen flags of every element a pass.
    Element* record = ElementTable[id].Record;
    int16_t* flag = &record->LMDown;
    for (int16_t property = PropLMDown; property <= last; property += 2) *flag++ = FlagOff;
  }
}
