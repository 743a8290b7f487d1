// Start-up and the main loop of the demo program.
#include "gui/demo/demo.h"

#if DEMO_SCREEN_WIDTH == 640
const int16_t DemoScreenWidth = 640;
const int16_t DemoScreenHeight = 480;
#else
const int16_t DemoScreenWidth = 800;
const int16_t DemoScreenHeight = 600;
#endif

void DemoStartUp() {}

bool DemoPass() { return true; }

void DemoMain() {
  DemoStartUp();
  while (!DemoPass()) {
  }
}

void DrawMonitorPanel(int16_t) {}

void ReactToEvents(int16_t, int16_t, int16_t, int16_t, uint16_t) {}
