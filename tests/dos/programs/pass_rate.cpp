// PASS800.EXE, PASS640.EXE: how many main-loop passes the demo makes in ten
// seconds, idle (no input), on this machine. Prints "passes N ticks T".
#include "gui/demo/demo.h"
#include "pc/dos/dos.h"
#include "svga/text_line.h"
#include "vesa/vesa.h"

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
  TextLine<40> line;
  StartLine(&line);
  AppendText(&line, "passes ");
  AppendDecimal(&line, passes);
  AppendText(&line, " ticks ");
  AppendDecimal(&line, elapsed);
  ConsolePrintLine(line.Bytes);
  return 0;
}
