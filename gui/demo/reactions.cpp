// The demo's own reactions to the toolkit's events: a tooltip on the button
// after the mouse has rested on it, and tones for four events.
#include "gui/demo/demo.h"
#include "gui/demo/demo_records.h"
#include "pc/platform.h"
#include "svga/raster.h"

namespace {

// Time is kept in hundredths of a second since midnight, the resolution of
// the DOS clock, so the rest delay compares exactly.
constexpr int32_t TooltipDelay = 200;  // 2.0 seconds
constexpr char TooltipText[] = "Fucking Tip text";
constexpr int32_t TooltipForeground = 0x000000;
constexpr int32_t TooltipBackground = 0x3C3C3C;

// Durations in tenths of a clock tick.
constexpr uint16_t TenthOfTick = 1;
constexpr uint16_t OneTick = 10;

// The last time the mouse moved over the button; 0 at program start, so a
// mouse resting on the button from the start shows the tip at once.
int32_t LastMoveTime = 0;

int32_t TimeOfDayHundredths() {
  TimeOfDay time;
  GetTimeOfDay(&time);
  return ((static_cast<int32_t>(time.hours) * 60 + time.minutes) * 60 +
          time.seconds) *
             100 +
         time.hundredths;
}

}  // namespace

bool TooltipDrawn = false;
PanelArea TooltipArea;

void ResetReactions() {
  LastMoveTime = 0;
  TooltipDrawn = false;
}

void ReactToEvents(int16_t hit, int16_t mx, int16_t my, int16_t, uint16_t) {
  if (DemoButton.LMClick != 0) SpeakerTone(500, TenthOfTick);

  // Only the time is read when it matters: the clock is a BIOS call.
  TooltipDrawn = false;
  if (hit == DemoButton.Id && DemoButton.MMove == 0 &&
      TimeOfDayHundredths() - LastMoveTime > TooltipDelay) {
    // Below the 16 x 16 cursor image, so the cursor never covers it. After
    // midnight the difference is negative until the mouse moves again.
    const int16_t x = static_cast<int16_t>(mx + 8), y = static_cast<int16_t>(my + 16);
    DrawText(x, y, TooltipText, TooltipForeground, TooltipBackground);
    TooltipDrawn = true;
    // Far edges past the last 16-bit coordinate stop there.
    const int32_t right = int32_t(x) + 8 * int32_t(sizeof TooltipText - 1);
    const int32_t bottom = int32_t(y) + GraphicsState.CharHeight;
    TooltipArea = PanelArea{x, y, static_cast<int16_t>(right > INT16_MAX ? INT16_MAX : right),
                            static_cast<int16_t>(bottom > INT16_MAX ? INT16_MAX : bottom)};
  }
  if (DemoButton.MMove != 0) LastMoveTime = TimeOfDayHundredths();

  const Element& form1 = DemoForms[DemoForm1Index];
  const Element& form2 = DemoForms[DemoForm2Index];
  if (form2.GotFocus != 0) {
    SpeakerTone(500, TenthOfTick);
    SpeakerTone(1500, OneTick);
    SpeakerTone(500, TenthOfTick);
  }
  if (form1.Minimized != 0) SpeakerTone(500, OneTick);
  if (form1.CloseClick != 0) SpeakerTone(500, OneTick);
}
