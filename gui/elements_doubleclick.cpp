// Double-clicks, once the program switches them on: the second of two
// clicks close in time and place on one element.
#include "gui/elements.h"

#include "pc/platform.h"

namespace {

constexpr int32_t HundredthsADay = 24L * 60 * 60 * 100;

int32_t HundredthsSinceMidnight() {
  TimeOfDay time;
  GetTimeOfDay(&time);
  return ((static_cast<int32_t>(time.hours) * 60 + time.minutes) * 60 +
          time.seconds) * 100 + time.hundredths;
}

// Days since 1 January 1980, for the dates DOS keeps (1980-2099, where
// every fourth year is a leap year).
int16_t DayNumber(const Date& date) {
  static const int16_t daysBeforeMonth[12] = {0,   31,  59,  90,  120, 151,
                                              181, 212, 243, 273, 304, 334};
  const int16_t years = static_cast<int16_t>(date.year - 1980);
  const int16_t month = date.month >= 1 && date.month <= 12 ? date.month : 1;
  int16_t day = static_cast<int16_t>(365 * years + (years + 3) / 4 +
                                     daysBeforeMonth[month - 1] + date.day - 1);
  if (month > 2 && years % 4 == 0) ++day;
  return day;
}

// The time of a click, with its day: the clock wraps at midnight, so two
// clicks a day apart read the same time. The date is read on both sides of
// the time, and the time again if midnight came between.
void ReadClock(int32_t* hundredths, int16_t* day) {
  Date before, after;
  GetDate(&before);
  *hundredths = HundredthsSinceMidnight();
  GetDate(&after);
  if (after.day != before.day) *hundredths = HundredthsSinceMidnight();
  *day = DayNumber(after);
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
  // The clock is a DOS call: read only for a click.
  int32_t now;
  int16_t day;
  ReadClock(&now, &day);
  // Across midnight the time starts again from 0; more than a day later
  // is never a double-click.
  const int16_t days = static_cast<int16_t>(day - LastClick.Day);
  const int32_t since = days == 0   ? now - LastClick.Time
                        : days == 1 ? now + HundredthsADay - LastClick.Time
                                    : -1;
  if (current == LastClick.Id && button == LastClick.Button && since >= 0 &&
      since <= DoubleClickTime && Near(x, LastClick.X) && Near(y, LastClick.Y)) {
    SetProperty(current, button == 1 ? PropLMDblClick : PropRMDblClick, FlagOn);
    LastClick = ClickMemory{};
    return;
  }
  LastClick = ClickMemory{current, button, x, y, now, day};
}

}  // namespace

void EnableDoubleClicks(bool on) {
  DoubleClickReaction = on ? NoteClick : nullptr;
  LastClick = ClickMemory{};
}
