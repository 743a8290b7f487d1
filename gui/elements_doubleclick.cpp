// Double-clicks, once the program switches them on: the second of two
// clicks close in time and place on one element.
#include "gui/elements.h"

#include "pc/platform.h"

namespace {

int32_t HundredthsSinceMidnight() {
  TimeOfDay time;
  GetTimeOfDay(&time);
  return ((static_cast<int32_t>(time.hours) * 60 + time.minutes) * 60 +
          time.seconds) * 100 + time.hundredths;
}

bool Near(int16_t a, int16_t b) {
  const int d = a - b;
  return -DoubleClickDistance <= d && d <= DoubleClickDistance;
}

void NoteClick(int16_t current, int16_t x, int16_t y, int16_t from,
               int16_t to) {
  // Raised for one pass, like the click itself.
  SetProperty(current, PropLMDblClick, FlagOff);
  SetProperty(current, PropRMDblClick, FlagOff);
  int16_t button = 0;
  if (from == 1 && to == 0 && GetProperty(current, PropLMClick)) button = 1;
  if (from == 2 && to == 0 && GetProperty(current, PropRMClick)) button = 2;
  if (button == 0) return;
  // The clock is a BIOS call: read only for a click.
  const int32_t now = HundredthsSinceMidnight();
  const int32_t since = now - LastClick.Time;
  // Past midnight `since` is negative: no double-click across it.
  if (current == LastClick.Id && button == LastClick.Button && since >= 0 &&
      since <= DoubleClickTime && Near(x, LastClick.X) && Near(y, LastClick.Y)) {
    SetProperty(current, button == 1 ? PropLMDblClick : PropRMDblClick, FlagOn);
    LastClick = ClickMemory{};
    return;
  }
  LastClick = ClickMemory{current, button, x, y, now};
}

}  // namespace

void EnableDoubleClicks(bool on) {
  DoubleClickReaction = on ? NoteClick : nullptr;
  LastClick = ClickMemory{};
}
