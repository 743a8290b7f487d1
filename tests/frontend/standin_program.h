// A tiny program for the front-end tests, standing where the demo stands:
// it sets mode 13h (320 x 200, 8 bits), installs a mouse handler, and runs
// a main loop that samples the mouse, then reads the keyboard, and logs
// every sample. A right press starts a drag: a wait loop on WaitForInput
// until the buttons change, as the toolkit's outline drags do. A left press
// sounds 500 Hz for 0.1 tick, a left release 1500 Hz for 1 tick. Each pass
// plots a pixel at the mouse position, coloured by the buttons.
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

void StandInMain();
