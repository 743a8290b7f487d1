// PASS800.EXE, PASS640.EXE: how many main-loop passes the demo makes in ten
// seconds, idle (no input), on this machine. Prints "passes N ticks T".
#include "gui/demo/demo.h"
#include "pc/dos/dos.h"
#include "svga/vesa.h"

namespace {

void AppendNumber(char* line, uint16_t& n, uint32_t value) {
  char digits[10];
  uint16_t d = 0;
  do {
    digits[d++] = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (d > 0) line[n++] = digits[--d];
}

}  // namespace

uint8_t DosProgramMain() {
  DemoStartUp();
  DemoPass();  // the first pass draws everything; it is not counted
  constexpr uint16_t TenSeconds = 182;
  uint16_t start = DosBiosTicks();
  while (DosBiosTicks() == start) {
  }
  start = DosBiosTicks();
  uint32_t passes = 0;
  uint16_t elapsed = 0;
  while (elapsed < TenSeconds) {
    if (DemoPass()) break;
    ++passes;
    elapsed = (uint16_t)(DosBiosTicks() - start);
  }
  RestoreTextMode();
  char line[40] = "passes ";
  uint16_t n = 7;
  AppendNumber(line, n, passes);
  const char* ticks = " ticks ";
  while (*ticks) line[n++] = *ticks++;
  AppendNumber(line, n, elapsed);
  line[n] = 0;
  ConsolePrintLine(line);
  return 0;
}
