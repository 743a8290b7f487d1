/*
 * Runs a polled main loop whose mouse state changes only when the platform calls the installed
 * handler. Each pass plots and logs that state, reads a key, then acts on button changes. Both
 * logs restart with each run, but StandInEnds keeps its value, so set it beforehand.
 */
#include "tests/frontend/standin_program.h"

#include "pc/platform.h"

std::vector<StandInSample> StandInLog;
std::vector<uint16_t> StandInKeys;
StandInEnd StandInEnds = StandInEnd::AnyKey;

namespace {

volatile uint16_t handlerX, handlerY, handlerButtons;

void Handler(uint16_t, uint16_t buttons, uint16_t x, uint16_t y) {
  handlerX = x;
  handlerY = y;
  handlerButtons = buttons;
}

uint32_t Hundredths() {
  TimeOfDay t;
  GetTimeOfDay(&t);
  // 10:00:00.00 gives 36000 * 100 = 3600000.
  return ((t.hours * 60u + t.minutes) * 60u + t.seconds) * 100u + t.hundredths;
}

void Log(char where) {
  StandInLog.push_back({where, handlerX, handlerY, handlerButtons, Hundredths()});
}

void Plot() {
  // The bounds keep the offset within 16 bits: at most 199 * 320 + 319 = 63999.
  if (handlerX < 320 && handlerY < 200)
    VideoWrite8(uint16_t(handlerY * 320 + handlerX), uint8_t(handlerButtons + 1));
}

void Drag() {
  uint16_t b0 = handlerButtons;
  uint16_t x = handlerX, y = handlerY;
  for (;;) {
    WaitForInput();
    // The button test comes first, so motion arriving together with a release is not logged as a
    // drag sample.
    if (handlerButtons != b0) return;
    if (handlerX != x || handlerY != y) {
      x = handlerX;
      y = handlerY;
      Log('D');
      Plot();
    }
  }
}

}  // namespace

void StandInMain() {
  StandInLog.clear();
  StandInKeys.clear();
  handlerX = handlerY = handlerButtons = 0;
  BiosSetVideoMode(0x13);
  MouseDriverSetHorizontalLimits(0, 319);
  MouseDriverSetVerticalLimits(0, 199);
  MouseDriverSetHandler(0x7F, Handler);
  uint16_t previous = 0;
  for (;;) {
    Plot();
    uint16_t buttons = handlerButtons;  // the sample comes before the key
    Log('M');
    uint16_t key;
    bool ended = KeyboardReadKey(&key);
    if (ended) StandInKeys.push_back(key);
    // Other keys are still logged but do not end the run.
    if (StandInEnds == StandInEnd::Escape) ended = ended && key == 0x011B;
    if (StandInEnds == StandInEnd::Never) ended = false;
    if ((buttons & 1) && !(previous & 1)) SpeakerTone(500, 1);
    if (!(buttons & 1) && (previous & 1)) SpeakerTone(1500, 10);
    // A key read in this pass ends the loop only once the drag has returned.
    if (buttons == 2 && previous == 0) Drag();
    previous = buttons;
    if (ended) break;
  }
  MouseDriverSetHandler(0, nullptr);
  BiosSetVideoMode(0x03);
}
