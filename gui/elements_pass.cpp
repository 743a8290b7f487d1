// The main loop's usual pass in one call (RunPass).
#include "gui/elements.h"

#include "mouse/mouse.h"

int16_t PassCurrent = 0;
InputState* PassInput = nullptr;

// Drawing only when something is pending leaves the screen as drawing every
// pass would: a DrawAll that changes nothing, between a hide and a show of
// the cursor in one place, puts back the same pixels. Skipping it, and the
// hide where the drawing stays clear of the cursor (DrawPending), keeps the
// cursor on the screen. Title bars that follow the focus are drawn with the
// cursor hidden: what they cover is not known before they are drawn.
void DrawWhatIsDue() {
  if (TitleBarsDue()) {
    HideCursor();
    DrawAll();
    DrawTitleBars();
    ShowCursor();
    return;
  }
  DrawPending();
}

int16_t RunPass(InputState* input) {
  PassInput = input;
  ClearEvents(PassCurrent);
  DrawWhatIsDue();
  SampleInput(input);
  const int16_t current = HitTest(input->X, input->Y);
  UpdateMouseEvents(current, input->X, input->PreviousX, input->Y,
                    input->PreviousY, input->Buttons, input->PreviousButtons);
  const int16_t titled = FormOf(FocusId);
  DispatchEvents(current, input->X, input->Y);
  QueueTitleBars(titled);
  PassCurrent = current;
  return current;
}
