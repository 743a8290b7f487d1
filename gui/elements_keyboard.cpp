// The keyboard, once the program switches it on: KeyPress on the focused
// element, Tab order, Space as a click, Esc as the close box, and typing
// into text boxes.
#include "gui/elements.h"

namespace {

constexpr uint8_t TabScanCode = 0x0F;
constexpr uint8_t AsciiBackspace = 0x08;
constexpr uint8_t AsciiEnter = 0x0D;
constexpr uint8_t AsciiEscape = 0x1B;
constexpr uint8_t AsciiSpace = 0x20;
constexpr uint8_t AsciiDelete = 0x7F;

bool TakesFocus(int16_t id, int16_t form) {
  const int16_t kind = GetProperty(id, PropKind);
  return (kind == KindButton || kind == KindCheck || kind == KindOptionBox ||
          kind == KindTextBox) &&
         GetProperty(id, PropShown) != 0 && FormOf(id) == form;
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

void PressSpace(int16_t id) {
  const int16_t kind = GetProperty(id, PropKind);
  if (kind != KindButton && kind != KindCheck && kind != KindOptionBox) return;
  SetProperty(id, PropLMClick, FlagOn);
  // The same rule as a mouse click on a check box.
  if (kind == KindCheck && FormOf(id) == ActiveForm) ToggleCheck(id);
  if (kind == KindOptionBox) SelectOption(id);
}

void EditText(int16_t box, uint8_t ascii) {
  char* text = Captions[box];
  int16_t length = 0;
  while (text[length] != 0) ++length;
  if (ascii == AsciiEnter) {
    SetProperty(box, PropChange, FlagOn);
    return;
  }
  if (ascii == AsciiBackspace) {
    if (length == 0) return;
    text[length - 1] = 0;
  } else if (ascii >= AsciiSpace && ascii != AsciiDelete &&
             length < CaptionMaxLength) {
    text[length] = static_cast<char>(ascii);
    text[length + 1] = 0;
  } else {
    return;
  }
  MarkForRedraw(box);
}

void ReactToKey(int16_t current) {
  // The flag lasts one pass, like the others: the element under the mouse
  // is the one ClearEvents leaves alone.
  SetProperty(current, PropKeyPress, FlagOff);
  const uint16_t key = LastKey;
  if (key == 0) return;
  const int16_t focus = FocusId;
  SetProperty(focus, PropKeyPress, FlagOn);
  const uint8_t ascii = static_cast<uint8_t>(key & 0xFF);
  if ((key >> 8) == TabScanCode) {
    CycleFocus(ascii == 0 ? -1 : 1);
  } else if (ascii == AsciiEscape) {
    // A request, as the close box's click is: a form without a close box
    // gets it too, and the program decides what Esc means there.
    SetProperty(ActiveForm, PropCloseClick, FlagOn);
  } else if (GetProperty(focus, PropKind) == KindTextBox) {
    EditText(focus, ascii);
  } else if (ascii == AsciiSpace) {
    PressSpace(focus);
  }
}

}  // namespace

void EnableKeyboard(bool on) { KeyboardReaction = on ? ReactToKey : nullptr; }
