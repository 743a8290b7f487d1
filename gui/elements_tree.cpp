// Creation of forms and controls, the walk up to an element's form, redraw
// marking of a subtree and the stacking order of forms.
#include "gui/elements.h"

#include "gui/reports.h"
#include "gui/kinds.h"
#include "pc/platform.h"

// The parent tree is made by the application; a chain that loops back on
// itself must not recurse for ever. No sound tree is deeper than the number
// of elements.
static constexpr int MaxTreeDepth = MaxElements;

void SetGeometry(int16_t id, int16_t left, int16_t top, int16_t width,
                 int16_t height) {
  SetProperty(id, PropLeft, left);
  SetProperty(id, PropTop, top);
  SetProperty(id, PropWidth, width);
  SetProperty(id, PropHeight, height);
}

static void EnterInStackingList(int16_t id) {
  for (int16_t i = 0; i < StackingSize; ++i)
    if (StackingList[i] == 0) {
      StackingList[i] = id;
      return;
    }
  // A full list leaves the form out: it is never drawn nor hit.
  if (DebugReports) ReportElement("the stacking list is full: the form is never drawn or hit", id);
}

// The desktop covers the screen; its restore rectangle holds the work area
// that maximised forms fill: below its title bar, above the row of
// minimised forms, one column in from each side.
static void MakeDesktop(int16_t visible) {
  const int16_t id = DesktopId;
  SetProperty(id, PropKind, KindForm);
  SetProperty(id, PropVisible, visible);
  SetProperty(id, PropShown, visible);
  SetGeometry(id, 0, 0, ScreenWidth, ScreenHeight);
  SetProperty(id, PropAbsLeft, 1);
  SetProperty(id, PropAbsTop, TitleHeight);
  SetProperty(id, PropSavedWidth, static_cast<int16_t>(ScreenWidth - 2));
  SetProperty(id, PropSavedHeight,
              static_cast<int16_t>(ScreenHeight - 2 * TitleHeight));
  SetProperty(id, PropStyle,
              StyleNoMin | StyleNoMax | StyleNoMove | StyleNoSize);
  SetProperty(id, PropWindowState, WindowMaximized);
}

void CreateForm(Element* record, int16_t visible, int16_t left, int16_t top,
                int16_t width, int16_t height, const char* caption) {
  if (!record) return;
  RegisterElement(record);
  const int16_t id = record->Id;
  if (id == 0) return;  // table full: inert, nothing stored
  if (id == DesktopId) {
    MakeDesktop(visible);
  } else {
    SetProperty(id, PropKind, KindForm);
    SetProperty(id, PropVisible, visible);
    SetProperty(id, PropShown, visible);
    SetProperty(id, PropParent, DesktopId);
    SetGeometry(id, left, top, width, height);
    SetPropertyLong(id, PropBackColor, ColorFace);
    SetPropertyLong(id, PropTopLeftColor, ColorLight);
    SetPropertyLong(id, PropBottomRightColor, ColorShadow);
    SetProperty(id, PropStyle, 0);
    SetProperty(id, PropWindowState, WindowNormal);
  }
  SetCaption(id, caption);
  // Last, so that a report of a full list can name the form.
  EnterInStackingList(id);
}

// Checked in debug builds only, before the record is registered.
static void CheckNewControl(const Element* record, int16_t parent, int16_t kind,
                            const char* caption) {
  if (!ElementTable[DesktopId].Used)
    ReportRecord("a control is created before any form", record, kind, caption);
  else if (!IsElementId(parent) || !ElementTable[parent].Used)
    ReportRecord("a control's parent is not a live element", record, kind, caption);
  // Labels and text boxes are known before their creators enter them.
  if (kind < KindButton || kind >= KindLimit ||
      (kind > KindTextBox && KindTable[kind] == nullptr))
    ReportRecord("a control of unknown kind: it is never drawn", record, kind, caption);
}

void CreateControl(Element* record, int16_t parent, int16_t kind,
                   int16_t visible, int16_t left, int16_t top, int16_t width,
                   int16_t height, const char* caption) {
  if (!record) return;
  if (DebugReports) CheckNewControl(record, parent, kind, caption);
  RegisterElement(record);
  const int16_t id = record->Id;
  if (id == 0) return;  // table full: inert, nothing stored
  SetProperty(id, PropKind, kind);
  SetProperty(id, PropVisible, visible);
  // A parent outside the table is no parent, as 0 is.
  SetProperty(id, PropParent, IsElementId(parent) ? parent : 0);
  SetGeometry(id, left, top, width, height);
  SetPropertyLong(id, PropBackColor, ColorFace);
  // Buttons stand out of their form; every other control sits sunk in it.
  const bool raised = kind == KindButton;
  SetPropertyLong(id, PropTopLeftColor, raised ? ColorLight : ColorShadow);
  SetPropertyLong(id, PropBottomRightColor, raised ? ColorShadow : ColorLight);
  SetCaption(id, caption);
}

int16_t FormOf(int16_t id) {
  for (int step = 0; step < 10; ++step) {
    if (id < 1 || id > MaxElements) return 0;
    const int16_t kind = GetProperty(id, PropKind);
    if (kind == KindForm) return id;
    if (kind > KindForm) id = GetProperty(id, PropParent);
  }
  return 0;
}

// `element` is `root` or lies under it: `root` is on its chain of parents
// within MaxTreeDepth links, each one a link IsChildOf accepts.
static bool InSubtree(int16_t element, int16_t root) {
  for (int depth = 0; depth <= MaxTreeDepth; ++depth) {
    if (element == root) return true;
    const int16_t parent = GetProperty(element, PropParent);
    if (!IsChildOf(element, parent)) return false;
    element = parent;
  }
  return false;
}

// One short walk up from each id: a window action marks the whole desktop,
// and looking down for the children of each element reached would test all
// hundred ids for every one of them.
void MarkForRedraw(int16_t id) {
  if (!IsElementId(id)) return;
  for (int16_t element = 1; element <= MaxElements; ++element)
    if (InSubtree(element, id)) SetProperty(element, PropDrawn, 0);
}

// Entry 0 (the desktop) never moves. A form that is not in the list, the
// desktop included, leaves it unchanged; nothing past entry 50 is read.
void BringToFront(int16_t form) {
  if (form == 0) return;
  int16_t position = 0;
  for (int16_t i = 1; i < StackingSize && StackingList[i] != 0; ++i)
    if (StackingList[i] == form) {
      position = i;
      break;
    }
  if (position == 0) return;
  int16_t i = position;
  while (i + 1 < StackingSize && StackingList[i + 1] != 0) {
    StackingList[i] = StackingList[i + 1];
    ++i;
  }
  StackingList[i] = form;
}
