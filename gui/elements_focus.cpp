// Hit testing against the forms in stacking order and the controls' last
// laid-out rectangles; the focus and activation rules of a press.
#include "gui/elements.h"

#include "gui/kinds.h"

static constexpr int MaxTreeDepth = MaxElements;

// Asked of every child of every container the walks visit: read from the
// record directly, like IsChildOf.
bool OccupiesArea(int16_t id) {
  if (!IsElementId(id)) return false;
  const ElementTableRow& row = ElementTable[id];
  if (!row.Used || !row.Record) return false;
  const Element& e = *row.Record;
  // A kind without an entry in the table (none, or one whose creator the
  // program never called) has no look and is never hit.
  const uint16_t kind = static_cast<uint16_t>(e.Kind);
  return kind < KindLimit && KindTable[kind] && (e.Width | e.Height) >= 0;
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
    if (KindOf(child)->Hit(child, x, y)) result = HitBelow(child, x, y, depth + 1);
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
    if (FormKind.Hit(form, x, y))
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

// The focus to id and activation to its form, with the flags a press
// raises: on a form the focus flags report activation, on a control the
// focus. Inlined into its two callers, so that the demo's FocusAndActivate
// stays as it was and programs without SetFocus do not carry it.
[[gnu::always_inline]] static inline void GiveFocus(int16_t id) {
  if (id != FocusId) {
    if (IsControl(FocusId)) {
      SetProperty(FocusId, PropLostFocus, FlagOn);
      MarkForRedraw(FocusId);
    }
    if (IsControl(id)) {
      SetProperty(id, PropGotFocus, FlagOn);
      MarkForRedraw(id);
    }
    FocusId = id;
  }

  // The desktop is never the active form. An element with no form within
  // reach (FormOf gives 0) activates nothing: the stacking list and the
  // active form stay as they are.
  const int16_t form = FormOf(id);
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

// A press moves the focus to the pressed element and activates its form.
void FocusAndActivate(int16_t current) {
  if (GetProperty(current, PropLMDown) == 0 || current == FocusId) return;
  GiveFocus(current);
}

// What a press can reach: an element that is Visible inside containers
// that are all Visible, up to its form. Read from Visible rather than from
// Shown, which only the next drawing pass sets: a program gives the focus
// right after creating its elements, before anything is drawn.
static bool Pressable(int16_t id) {
  for (int depth = 0; depth <= MaxTreeDepth; ++depth) {
    if (!IsElementId(id) || !ElementTable[id].Used) return false;
    if (GetProperty(id, PropVisible) == 0) return false;
    if (GetProperty(id, PropKind) == KindForm) return true;
    id = GetProperty(id, PropParent);
  }
  return false;
}

void SetFocus(int16_t id) {
  if (!Pressable(id)) return;
  const int16_t titled = FormOf(FocusId);
  GiveFocus(id);
  QueueTitleBars(titled);
}

void ActivateForm(int16_t form) {
  if (GetProperty(form, PropKind) != KindForm || !Pressable(form)) return;
  // The title bar shows the active colour on the form of the focus: a focus
  // already inside the form stays where it is.
  const int16_t titled = FormOf(FocusId);
  GiveFocus(titled == form ? FocusId : form);
  QueueTitleBars(titled);
}

// Holding the left button off the focused control takes the focus away, so
// the later release over something else is no click. A control that holds
// the mouse (a thumb dragged along its track) keeps it: the hold is its own.
void DropFocus(int16_t current) {
  if (GetProperty(current, PropLMHold) == 0 || current == FocusId) return;
  if (!IsControl(FocusId) || FocusId == MouseHolder) return;
  MarkForRedraw(FocusId);
  FocusId = 0;
}
