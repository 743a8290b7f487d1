// PASS800.EXE, PASS640.EXE: how many main-loop passes the demo makes in ten
// seconds on this machine. Prints "passes N ticks T".
//   PASS800            idle: no input at all
//   PASS800 GLIDE      the mouse glides to and fro between (20, 290) and
//                      (480, 570), over Form3 and the monitor panel, about
//                      five pixels a pass: every pass follows a move, as
//                      when a hand moves the mouse on
//   PASS800 EVERYTHING with either: the plain order that draws everything
// The moves are given as the driver would (its position set, the handler
// called), one before each pass, so that a run is the same at fixed cycles
// whatever the host does.
#include "gui/demo/demo.h"
#include "mouse/mouse.h"
#include "pc/dos/dos.h"
#include "svga/text_line.h"
#include "tests/dos/programs/command_tail.h"
#include "tests/dos/programs/pass_count.h"
#include "vesa/vesa.h"

static void GlideStep(uint32_t pass) {
  uint32_t p = pass % 200;
  if (p >= 100) p = 200 - p;
  const uint16_t x = (uint16_t)(20 + 46 * p / 10), y = (uint16_t)(290 + 28 * p / 10);
  MouseDriverSetPosition(x, y);
  MouseEventHandler(1, 0, x, y);
}

uint8_t DosProgramMain() {
  const bool glide = TailHas("GLIDE");
  DemoStartUp();
  DemoDrawEverything = TailHas("EVERYTHING");
  DemoPass();  // the first pass draws everything; it is not counted
  const uint16_t start = NextTickEdge();
  uint32_t passes = 0;
  uint16_t elapsed = 0;
  while (elapsed < TenSeconds) {
    if (glide) GlideStep(passes);
    if (DemoPass()) break;
    ++passes;
    elapsed = TicksSince(start);
  }
  RestoreTextMode();
  PrintPassesLine(passes, elapsed);
  return 0;
}
