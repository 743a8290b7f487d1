// The keyboard, once the program switches it on: KeyPress on the focused
// element, Tab order, Esc as the close box, Enter as the form's default
// button, and every other key to the focused element's kind (Space on
// buttons, check and option boxes, typing into text boxes, ...).
#include "gui/elements.h"
#include "gui/kinds.h"

bool (*KeyHook)(uint16_t key) = nullptr;

namespace {

constexpr uint8_t TabScanCode = 0x0F;
constexpr uint8_t AsciiEnter = 0x0D;
constexpr uint8_t AsciiEscape = 0x1B;
constexpr uint8_t AsciiSpace = 0x20;

bool TakesFocus(int16_t id, int16_t form) {
  const KindEntry* kind = KindOf(id);
  return kind && (kind->Flags & KindTakesFocus) && GetProperty(id, PropShown) != 0 &&
         FormOf(id) == form;
}

// The focus flags as a press raises them (FocusAndActivate), for a move
// inside one form: activation does not change.
void MoveFocusTo(int16_t id) {
  if (id == 0 || id == FocusId) return;
  if (FocusId != 0 && GetProperty(FocusId, PropKind) != KindForm) {
    SetProperty(FocusId, PropLostFocus, FlagOn);
    MarkForRedraw(FocusId);
  }
  SetProperty(id, PropGotFocus, FlagOn);
  MarkForRedraw(id);
  FocusId = id;
}

// The next (step 1) or previous (step -1) control after the focus, in id
// order round the form; from anything else the first or the last.
void CycleFocus(int step) {
  int16_t form = FormOf(FocusId);
  if (form == 0) form = ActiveForm != 0 ? ActiveForm : DesktopId;
  // A minimised form shows no controls.
  if (GetProperty(form, PropWindowState) == WindowMinimized) return;
  int16_t start = IsElementId(FocusId) ? FocusId : 0;
  int16_t id = start;
  for (int16_t turn = 0; turn <= MaxElements; ++turn) {
    id = static_cast<int16_t>(id + step);
    if (id > MaxElements) id = 1;
    if (id < 1) id = MaxElements;
    if (TakesFocus(id, form)) {
      MoveFocusTo(id);
      return;
    }
  }
}

// Enter that the focused element does not use: a click on the default
// button of the focus's form (the active form when the focus is on none),
// when it has one that is shown.
void PressDefaultButton() {
  int16_t form = FormOf(FocusId);
  if (form == 0) form = ActiveForm;
  const int16_t button = DefaultButton(form);
  if (button != 0 && GetProperty(button, PropShown) != 0)
    SetProperty(button, PropLMClick, FlagOn);
}

void ReactToKey(int16_t current, int16_t x, int16_t y) {
  // The flag lasts one pass, like the others: the element under the mouse
  // is the one ClearEvents leaves alone.
  SetProperty(current, PropKeyPress, FlagOff);
  const uint16_t key = LastKey;
  if (key == 0) return;
  if (KeyHook && KeyHook(key)) return;
  const int16_t focus = FocusId;
  SetProperty(focus, PropKeyPress, FlagOn);
  const uint8_t ascii = static_cast<uint8_t>(key & 0xFF);
  if ((key >> 8) == TabScanCode) {
    CycleFocus(ascii == 0 ? -1 : 1);
    return;
  }
  if (ascii == AsciiEscape) {
    // A request, as the close box's click is: a form without a close box
    // gets it too, and the program decides what Esc means there.
    SetProperty(ActiveForm, PropCloseClick, FlagOn);
    return;
  }
  const KindEntry* kind = KindOf(focus);
  if (!kind) {
    if (ascii == AsciiEnter) PressDefaultButton();
    return;
  }
  if (kind->Key && kind->Key(focus, key)) return;
  // A click by key: the flag a mouse click raises, and the kind's reaction
  // to it, as DispatchEvents runs it for the mouse.
  const uint8_t clicks = ascii == AsciiSpace ? KindSpaceClicks
                         : ascii == AsciiEnter ? KindEnterClicks : 0;
  if (kind->Flags & clicks) {
    SetProperty(focus, PropLMClick, FlagOn);
    if (kind->Mouse) kind->Mouse(focus, x, y);
  } else if (ascii == AsciiEnter) {
    PressDefaultButton();
  }
}

}  // namespace

void EnableKeyboard(bool on) { KeyboardReaction = on ? ReactToKey : nullptr; }

// A button of the form whose Style carries StyleDefault; the first in id
// order should several carry it.
int16_t DefaultButton(int16_t form) {
  if (GetProperty(form, PropKind) != KindForm) return 0;
  for (int16_t id = 1; id <= MaxElements; ++id)
    if (ElementTable[id].Used && GetProperty(id, PropKind) == KindButton &&
        (GetProperty(id, PropStyle) & StyleDefault) && FormOf(id) == form)
      return id;
  return 0;
}

void SetDefaultButton(int16_t form, int16_t button) {
  if (GetProperty(form, PropKind) != KindForm) return;
  if (button != 0 && (GetProperty(button, PropKind) != KindButton || FormOf(button) != form))
    return;
  for (int16_t id = 1; id <= MaxElements; ++id) {
    if (!ElementTable[id].Used || GetProperty(id, PropKind) != KindButton || FormOf(id) != form)
      continue;
    const int16_t style = GetProperty(id, PropStyle);
    SetProperty(id, PropStyle, id == button ? int16_t(style | StyleDefault)
                                            : int16_t(style & ~StyleDefault));
  }
}
