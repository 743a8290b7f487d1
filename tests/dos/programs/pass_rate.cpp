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
#include "vesa/vesa.h"

// Whether the command tail holds `word` (upper case, as typed or not).
static bool TailHas(const char* word) {
  char tail[128];
  uint8_t length;
  __asm__ volatile("movw %w1, %%fs\n\tmovb %%fs:0x80, %0" : "=q"(length) : "r"(DosPspSegment));
  for (uint8_t i = 0; i < length && i < 127; ++i) {
    char c;
    __asm__ volatile("movb %%fs:0x81(%1), %0" : "=q"(c) : "r"((uint32_t)i));
    tail[i] = (c >= 'a' && c <= 'z') ? (char)(c - 32) : c;
  }
  tail[length < 127 ? length : 127] = 0;
  for (const char* t = tail; *t != 0; ++t) {
    const char* a = t;
    const char* b = word;
    while (*b != 0 && *a == *b) ++a, ++b;
    if (*b == 0) return true;
  }
  return false;
}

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
  constexpr uint16_t TenSeconds = 182;
  uint16_t start = DosBiosTicks();
  while (DosBiosTicks() == start) {
  }
  start = DosBiosTicks();
  uint32_t passes = 0;
  uint16_t elapsed = 0;
  while (elapsed < TenSeconds) {
    if (glide) GlideStep(passes);
    if (DemoPass()) break;
    ++passes;
    elapsed = (uint16_t)(DosBiosTicks() - start);
  }
  RestoreTextMode();
  TextLine<40> line;
  StartLine(&line);
  AppendText(&line, "passes ");
  AppendDecimal(&line, passes);
  AppendText(&line, " ticks ");
  AppendDecimal(&line, elapsed);
  ConsolePrintLine(line.Bytes);
  return 0;
}
