// The main loop's usual pass in one call (RunPass).
#include "gui/elements.h"

#include "mouse/mouse.h"

int16_t PassCurrent = 0;
InputState* PassInput = nullptr;

// Drawing only when something is pending leaves the screen as drawing every
// pass would: a DrawAll that changes nothing, between a hide and a show of
// the cursor in one place, puts back the same pixels. Skipping it keeps
// the cursor on the screen through quiet passes.
void DrawWhatIsDue() {
  int16_t area[4];
  if (!CursorShown || CursorStale || TitleBarsDue() || DrawAllPending(area)) {
    HideCursor();
    DrawAll();
    DrawTitleBars();
    ShowCursor();
  }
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
