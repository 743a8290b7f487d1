// DEMO800.EXE and DEMO640.EXE: the demo program; it ends with exit code 0
// (a failed video set-up ends it earlier, inside the mode setter).
#include "gui/demo/demo.h"
#include "pc/dos/dos.h"

uint8_t DosProgramMain() {
  DemoMain();
  return 0;
}
