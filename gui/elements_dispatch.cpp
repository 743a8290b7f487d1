// The toolkit's own reactions to the flags of one sample, in a fixed order:
// focus and activation, window actions, then buttons, check boxes and
// option boxes, and the keyboard when it is switched on. Reactions only
// mark elements for redraw.
#include "gui/elements.h"

// Inlined into DispatchEvents as they always were; the keyboard reaches
// them through the public names below, which the demo does not link.
[[gnu::always_inline]] static inline void Toggle(int16_t check) {
  const int16_t value = GetProperty(check, PropValue);
  SetProperty(check, PropValue, value == 0 ? FlagOn : FlagOff);
  SetProperty(check, PropChange, FlagOn);
  MarkForRedraw(check);
}

// Option boxes of one container form one group: setting one clears the
// others.
[[gnu::always_inline]] static inline void Select(int16_t option,
                                                 int16_t parent) {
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

void ToggleCheck(int16_t check) { Toggle(check); }
void SelectOption(int16_t option) {
  Select(option, GetProperty(option, PropParent));
}

void DispatchEvents(int16_t current, int16_t x, int16_t y) {
  const int16_t kind = GetProperty(current, PropKind);
  const int16_t parent = GetProperty(current, PropParent);
  const int16_t width = GetProperty(current, PropWidth);
  const int16_t height = GetProperty(current, PropHeight);

  FocusAndActivate(current);
  DropFocus(current);

  switch (kind) {
    case KindForm:
      WindowActions(current, x, y, width, height);
      break;
    case KindButton:
      // Repaint on press and on release: the look follows `LMDown`.
      if (parent == ActiveForm && (GetProperty(current, PropLMDown) ||
                                   GetProperty(current, PropLMUp)))
        SetProperty(current, PropDrawn, 0);
      break;
    case KindCheck:
      if (GetProperty(current, PropLMClick) && FormOf(current) == ActiveForm)
        Toggle(current);
      break;
    case KindOptionBox:
      if (GetProperty(current, PropLMClick)) Select(current, parent);
      break;
    default:
      break;
  }
  if (KeyboardReaction) KeyboardReaction(current);
}
