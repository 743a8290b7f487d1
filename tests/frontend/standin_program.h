// A tiny program for the front-end tests, standing where the demo stands:
// it sets mode 13h (320 x 200, 8 bits), installs a mouse handler, and runs
// a main loop that samples the mouse, then reads the keyboard, and logs
// every sample. A right press starts a drag: a wait loop on WaitForInput
// until the buttons change, as the toolkit's outline drags do. A left press
// sounds 500 Hz for 0.1 tick, a left release 1500 Hz for 1 tick. Each pass
// plots a pixel at the mouse position, coloured by the buttons. Every key
// it reads is logged; it ends on the first key, or as StandInEnds says (a
// program with a keyboard of its own, or one that never ends).
#pragma once

#include <stdint.h>

#include <vector>

struct StandInSample {
  char where;  // 'M' main loop, 'D' drag wait loop
  int x, y, buttons;
  uint32_t hundredths;  // time of day at the sample, in hundredths
  bool operator==(const StandInSample& o) const {
    return where == o.where && x == o.x && y == o.y && buttons == o.buttons &&
           hundredths == o.hundredths;
  }
};

extern std::vector<StandInSample> StandInLog;
extern std::vector<uint16_t> StandInKeys;  // the key words read, in order

enum class StandInEnd { AnyKey, Escape, Never };
extern StandInEnd StandInEnds;  // AnyKey unless a test says otherwise

void StandInMain();
