// The toolkit's own reactions to the flags of one sample, in a fixed order:
// focus and activation, then the reaction of the current element's kind
// (window actions on a form, the pressed look of a button, the toggle of a
// check box, the selection of an option box, ...), and the keyboard when
// it is switched on. Reactions only mark elements for redraw.
#include "gui/elements.h"
#include "gui/kinds.h"

void DispatchEvents(int16_t current, int16_t x, int16_t y) {
  FocusAndActivate(current);
  DropFocus(current);
  // What holds the mouse reacts in place of what lies under it.
  const int16_t reacting = MouseHolder != 0 ? MouseHolder : current;
  const KindEntry* kind = KindOf(reacting);
  if (kind && kind->Mouse) kind->Mouse(reacting, x, y);
  if (KeyboardReaction) KeyboardReaction(current, x, y);
}
