// Hiding, showing and removing elements, and where the focus and the
// activation go when what holds them leaves the screen.
#include "gui/elements.h"

#include "gui/reports.h"
#include "gui/kinds.h"
#include "pc/platform.h"

namespace {

constexpr int MaxTreeDepth = MaxElements;

// Whether id is `ancestor` or lies inside it, within the depth any sound
// tree has.
bool IsWithin(int16_t id, int16_t ancestor) {
  for (int step = 0; step <= MaxTreeDepth && IsElementId(id); ++step) {
    if (id == ancestor) return true;
    if (GetProperty(id, PropKind) == KindForm) return false;
    id = GetProperty(id, PropParent);
  }
  return false;
}

// A container lets its controls show: a form while Visible (its own Shown
// says nothing once it has been minimised), a control while Shown.
bool Showing(int16_t id) {
  return GetProperty(id, GetProperty(id, PropKind) == KindForm ? PropVisible
                                                                : PropShown) != 0;
}

void SetShownBelow(int16_t id, int16_t shown, int depth) {
  if (depth > MaxTreeDepth) return;
  for (int16_t child = 1; child <= MaxElements; ++child) {
    if (!IsChildOf(child, id) || GetProperty(child, PropKind) == KindForm)
      continue;
    // Showing stops at what is itself hidden.
    if (shown && GetProperty(child, PropVisible) == 0) continue;
    SetProperty(child, PropShown, shown);
    SetShownBelow(child, shown, depth + 1);
  }
}

// What a press on the top-most visible form other than `gone` does to the
// focus and the activation (FocusAndActivate), without the flags of
// `gone`, which is leaving. With no such form the desktop takes the focus.
void ActivateBelow(int16_t gone) {
  int16_t below = 0;
  for (int16_t i = StackingSize - 1; i >= 1 && below == 0; --i) {
    const int16_t form = StackingList[i];
    if (form != 0 && form != gone && GetProperty(form, PropKind) == KindForm &&
        GetProperty(form, PropVisible) != 0)
      below = form;
  }
  if (FocusId != 0 && !IsWithin(FocusId, gone) &&
      GetProperty(FocusId, PropKind) != KindForm)
    SetProperty(FocusId, PropLostFocus, FlagOn);
  FocusId = below != 0 ? below : DesktopId;
  ActiveForm = below;
  SetProperty(below, PropGotFocus, FlagOn);
}

// Focus and activation off the subtree of id, before it goes.
void LeaveSubtree(int16_t id) {
  if (ActiveForm != 0 && IsWithin(ActiveForm, id)) {
    ActivateBelow(ActiveForm);
  } else if (FocusId != 0 && IsWithin(FocusId, id)) {
    // A press on the form around the control.
    FocusId = FormOf(id) != id ? FormOf(id) : DesktopId;
  }
}

// `call` names the caller for the debug reports.
bool Refused(int16_t id, const char* call) {
  if (!IsElementId(id) || !ElementTable[id].Used) {
    if (DebugReports) ReportElement(call, id);
    return true;
  }
  if (id != DesktopId) return false;
  if (DebugReports) ReportElement("the desktop is neither hidden nor removed", id);
  return true;
}

void TakeOutOfStackingList(int16_t id) {
  int16_t to = 0;
  for (int16_t from = 0; from < StackingSize; ++from)
    if (StackingList[from] != id) StackingList[to++] = StackingList[from];
  while (to < StackingSize) StackingList[to++] = 0;
}

// Each row is freed before its children are looked for, so a parent chain
// that loops ends at once.
void Unregister(int16_t id, int depth) {
  if (depth > MaxTreeDepth) return;
  ElementTable[id].Record->Id = 0;
  ElementTable[id] = ElementTableRow{};
  Captions[id][0] = 0;
  KindRecords[id] = nullptr;
  if (MouseHolder == id) MouseHolder = 0;
  if (PassCurrent == id) PassCurrent = 0;
  TakeOutOfStackingList(id);
  if (LastClick.Id == id) LastClick = ClickMemory{};
  for (int16_t child = 1; child <= MaxElements; ++child)
    if (IsChildOf(child, id)) Unregister(child, depth + 1);
}

}  // namespace

void HideElement(int16_t id) {
  if (Refused(id, "HideElement of an id that names no live element")) return;
  LeaveSubtree(id);
  SetProperty(id, PropVisible, 0);
  SetProperty(id, PropShown, 0);
  SetShownBelow(id, 0, 0);
  MarkForRedraw(DesktopId);
}

void ShowElement(int16_t id) {
  if (Refused(id, "ShowElement of an id that names no live element")) return;
  SetProperty(id, PropVisible, 1);
  const bool form = GetProperty(id, PropKind) == KindForm;
  if (form || Showing(GetProperty(id, PropParent))) {
    SetProperty(id, PropShown, 1);
    SetShownBelow(id, 1, 0);
  }
  MarkForRedraw(DesktopId);
}

void RemoveElement(int16_t id) {
  if (Refused(id, "RemoveElement of an id that names no live element")) return;
  LeaveSubtree(id);
  Unregister(id, 0);
  MarkForRedraw(DesktopId);
}
