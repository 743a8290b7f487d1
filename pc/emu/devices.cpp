// Keyboard buffer, poll points, clock, speaker, console, program end and
// the interrupt flag of the emulated PC.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "pc/emu/bios.h"
#include "pc/emu/state.h"

namespace emu {
namespace {

constexpr uint32_t kDayMs = 24u * 3600u * 1000u;
constexpr int64_t kStartDays = 20819;  // 1 January 2027, from 1 January 1970
constexpr uint16_t kEnterKey = 0x1C0D;  // scan code 1Ch, ASCII CR

bool RunInputHook(PollKind kind) {
  Hooks& hooks = TheHooks();
  return hooks.input ? hooks.input(kind) : false;
}

bool TakeKey(uint16_t* key) {
  std::deque<uint16_t>& keys = TheMachine().devices.keys;
  if (keys.empty()) return false;
  *key = keys.front();
  keys.pop_front();
  return true;
}

uint32_t HostClockMs() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm local;
  localtime_r(&now.tv_sec, &local);
  return uint32_t((local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 +
                  now.tv_nsec / 1000000);
}

}  // namespace

bool KeyboardReadKey(uint16_t* key) {
  RunInputHook(PollKind::MainPoll);
  DeliverMouseEvents();
  return TakeKey(key);
}

// A wait loop (a drag) runs until the buttons change. When the host's input
// has ended (no hook, or it has no more to give) nobody holds them any
// more: they come up, so that no drag spins for ever. A hook that still has
// input never sees this, so recordings replay as before.
void WaitForInput() {
  bool more = RunInputHook(PollKind::WaitPoll);
  if (!more && !PendingInput()) {
    uint16_t held = MouseDriverState().buttons;
    for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
      if (held & (1u << unsigned(button))) InjectMouseButton(button, false);
  }
  DeliverMouseEvents();
}

// A host has no one at the keyboard when a script has ended: then the wait
// ends as if Enter was pressed, so that no run can hang here.
uint16_t KeyboardWaitKey() {
  uint16_t key;
  for (;;) {
    if (TakeKey(&key)) return key;
    bool more = RunInputHook(PollKind::KeyWait);
    DeliverMouseEvents();
    if (TakeKey(&key)) return key;
    if (!more) return kEnterKey;
  }
}

void InjectKey(uint16_t key) { TheMachine().devices.keys.push_back(key); }

bool PendingInput() {
  const Machine& m = TheMachine();
  return !m.devices.keys.empty() || !m.mouse.queue.empty();
}

void SetInputHook(InputHook hook) { TheHooks().input = std::move(hook); }

// ---- Clock ---------------------------------------------------------------

void UseRealClock(bool real) { TheMachine().devices.realClock = real; }

void AdvanceClock(uint32_t milliseconds) {
  DeviceState& d = TheMachine().devices;
  const uint64_t later = uint64_t(d.clockMs) + milliseconds;
  d.clockMs = uint32_t(later % kDayMs);
  d.clockDays += uint32_t(later / kDayMs);
}

void SetClock(uint32_t millisecondsSinceMidnight) {
  TheMachine().devices.clockMs = millisecondsSinceMidnight % kDayMs;
}

uint32_t ClockMilliseconds() {
  const DeviceState& d = TheMachine().devices;
  return d.realClock ? HostClockMs() : d.clockMs;
}

void GetDate(Date* date) {
  if (TheMachine().devices.realClock) {
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    date->year = uint16_t(local.tm_year + 1900);
    date->month = uint8_t(local.tm_mon + 1);
    date->day = uint8_t(local.tm_mday);
    return;
  }
  // The civil date of the day count (the proleptic Gregorian calendar, in
  // eras of 400 years from 1 March 0000).
  const int64_t days = kStartDays + TheMachine().devices.clockDays + 719468;
  const int64_t era = days / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
  const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  date->year = uint16_t(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  date->month = uint8_t(month);
  date->day = uint8_t(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
}

void GetTimeOfDay(TimeOfDay* time) {
  uint32_t ms = ClockMilliseconds();
  time->hours = uint8_t(ms / 3600000);
  time->minutes = uint8_t(ms / 60000 % 60);
  time->seconds = uint8_t(ms / 1000 % 60);
  time->hundredths = uint8_t(ms / 10 % 100);
}

// ---- Speaker, console, end -----------------------------------------------

void SpeakerTone(uint16_t frequency, uint16_t tenthsOfTick) {
  Tone tone{frequency, tenthsOfTick};
  TheMachine().devices.tones.push_back(tone);
  if (TheHooks().tone) TheHooks().tone(tone);
}

const std::vector<Tone>& ToneLog() { return TheMachine().devices.tones; }
void SetToneSink(ToneSink sink) { TheHooks().tone = std::move(sink); }

void ConsolePrintLine(const char* text) {
  TheMachine().devices.console.push_back(text);
  if (TheHooks().consoleEcho) {
    printf("%s\n", text);
    fflush(stdout);
  }
}

const std::vector<std::string>& ConsoleLog() { return TheMachine().devices.console; }
void SetConsoleEcho(bool echo) { TheHooks().consoleEcho = echo; }

void ProgramExit(uint8_t status) {
  fflush(stdout);
  if (TheHooks().exit) TheHooks().exit(status);
  std::exit(status);
}

void SetExitHook(ExitHook hook) { TheHooks().exit = std::move(hook); }

// ---- Interrupt flag ------------------------------------------------------
// Nothing interrupts the host program (events arrive at poll points only),
// so the flag is only counted, which lets tests see unbalanced pairs.
void InterruptsOff() { TheMachine().devices.interruptsOff++; }
void InterruptsOn() {
  int& depth = TheMachine().devices.interruptsOff;
  if (depth > 0) depth--;
}
int InterruptsOffDepth() { return TheMachine().devices.interruptsOff; }

}  // namespace emu
