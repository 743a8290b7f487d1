// PASSLIST.EXE: how many main-loop passes (RunPass) a list box of 10,000
// rows makes in ten seconds while the Down arrow is held, one keystroke
// before each pass (bench/list/list_scene.h): after the first ten, every
// pass scrolls the list by one row. Prints "passes N ticks T", as
// PASS800.EXE does, then "row R", the row the selection reached. The keystrokes go into the BIOS keyboard buffer
// (int 16h, function 05h), where the toolkit reads them as typed ones.
#include "bench/list/list_scene.h"
#include "gui/program.h"
#include "mouse/mouse.h"
#include "pc/dos/dos.h"
#include "svga/text_line.h"
#include "tests/dos/programs/pass_count.h"
#include "vesa/vesa.h"

uint8_t DosProgramMain() {
  StartScreen(800, 600, 32);
  ResetMouse();
  list_scene::Create();
  ShowCursor();
  RunPass(&list_scene::Input);  // the first pass draws everything; it is not counted
  list_scene::Focus();
  RunPass(&list_scene::Input);
  const uint16_t start = NextTickEdge();
  uint32_t passes = 0;
  uint16_t elapsed = 0;
  while (elapsed < TenSeconds) {
    PushKey(0x5000);  // Down: scan code 50h, no ASCII
    RunPass(&list_scene::Input);
    ++passes;
    elapsed = TicksSince(start);
  }
  const int16_t selected = list_scene::List.Value;
  RestoreTextMode();
  PrintPassesLine(passes, elapsed);
  // The row the selection reached, on a line of its own: every pass moved it.
  TextLine<20> line;
  StartLine(&line);
  AppendText(&line, "row ");
  AppendDecimal(&line, (uint32_t)selected);
  ConsolePrintLine(line.Bytes);
  return 0;
}
