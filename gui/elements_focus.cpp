// Hit testing against the forms in stacking order and the controls' last
// laid-out rectangles; the focus and activation rules of a press.
#include "gui/elements.h"

#include "gui/render.h"

static constexpr int MaxTreeDepth = MaxElements;

// Strict on all four sides: an element's outermost rows and columns belong
// to whatever lies below it.
static bool StrictlyInside(int x, int y, int left, int top, int width,
                           int height) {
  return left < x && x < left + width && top < y && y < top + height;
}

// Asked of every child of every container the walks visit: read from the
// record directly, like IsChildOf.
bool OccupiesArea(int16_t id) {
  if (!IsElementId(id)) return false;
  const ElementTableRow& row = ElementTable[id];
  if (!row.Used || !row.Record) return false;
  const Element& e = *row.Record;
  // Labels and text boxes have a look only once a program has linked it
  // (CreateLabel, CreateTextBox); before that they are unknown kinds.
  const uint16_t kind = static_cast<uint16_t>(e.Kind - KindForm);
  const bool drawn = kind <= KindOptionBox - KindForm ||
                     (kind <= KindTextBox - KindForm && LabelAndTextBoxLook);
  return drawn && (e.Width | e.Height) >= 0;  // neither sign bit set
}

static int16_t HitBelow(int16_t container, int16_t x, int16_t y, int depth) {
  int16_t result = container;
  if (depth > MaxTreeDepth) return result;
  // Every match replaces the earlier one: among overlapping siblings the
  // highest id, the one drawn last, wins.
  for (int16_t child = 1; child <= MaxElements; ++child) {
    if (!IsChildOf(child, container)) continue;
    if (GetProperty(child, PropKind) == KindForm || !OccupiesArea(child)) continue;
    if (GetProperty(child, PropShown) == 0) continue;
    if (StrictlyInside(x, y, GetProperty(child, PropAbsLeft),
                       GetProperty(child, PropAbsTop),
                       GetProperty(child, PropWidth),
                       GetProperty(child, PropHeight)))
      result = HitBelow(child, x, y, depth + 1);
  }
  return result;
}

int16_t HitChildren(int16_t container, int16_t x, int16_t y) {
  return OccupiesArea(container) ? HitBelow(container, x, y, 0) : 0;
}

int16_t HitTest(int16_t x, int16_t y) {
  for (int16_t i = StackingSize - 1; i >= 0; --i) {
    const int16_t form = StackingList[i];
    if (form == 0) continue;
    if (GetProperty(form, PropKind) != KindForm) continue;
    if (GetProperty(form, PropVisible) == 0) continue;
    if (StrictlyInside(x, y, GetProperty(form, PropLeft),
                       GetProperty(form, PropTop),
                       GetProperty(form, PropWidth),
                       GetProperty(form, PropHeight)))
      // The drawing pass leaves the controls of a minimised form where they
      // were and does not draw them; they are not hit either.
      return GetProperty(form, PropWindowState) == WindowMinimized
                 ? form
                 : HitBelow(form, x, y, 0);
  }
  return 0;
}

static bool IsControl(int16_t id) {
  return id != 0 && GetProperty(id, PropKind) != KindForm;
}

// A press moves the focus to the pressed element and activates its form.
// On a form the focus flags report activation, on a control the focus.
void FocusAndActivate(int16_t current) {
  if (GetProperty(current, PropLMDown) == 0 || current == FocusId) return;
  if (IsControl(FocusId)) {
    SetProperty(FocusId, PropLostFocus, FlagOn);
    MarkForRedraw(FocusId);
  }
  if (IsControl(current)) {
    SetProperty(current, PropGotFocus, FlagOn);
    MarkForRedraw(current);
  }
  FocusId = current;

  // The desktop is never the active form. An element with no form within
  // reach (FormOf gives 0) activates nothing: the stacking list and the
  // active form stay as they are.
  const int16_t form = FormOf(current);
  if (form == ActiveForm || form == DesktopId || form == 0) return;
  BringToFront(form);
  if (ActiveForm != 0) {
    MarkForRedraw(ActiveForm);
    SetProperty(ActiveForm, PropLostFocus, FlagOn);
  }
  ActiveForm = form;
  MarkForRedraw(form);
  SetProperty(form, PropGotFocus, FlagOn);
}

// Holding the left button off the focused control takes the focus away, so
// the later release over something else is no click.
void DropFocus(int16_t current) {
  if (GetProperty(current, PropLMHold) == 0 || current == FocusId) return;
  if (!IsControl(FocusId)) return;
  MarkForRedraw(FocusId);
  FocusId = 0;
}
