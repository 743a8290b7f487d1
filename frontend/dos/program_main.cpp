// The DOS entry of every program: the start-up code calls DosProgramMain
// and ends the program with the status it returns. A failed video set-up
// ends it earlier, inside the mode setter. The build sizes the program's
// heap (SVGAWIN_HEAP_BYTES); a program that never allocates loses it at
// the link.
#include "gui/program.h"
#include "mem/heap_storage.h"
#include "pc/dos/dos.h"

SVGAWIN_HEAP_STORAGE(SVGAWIN_HEAP_BYTES);

uint8_t DosProgramMain() {
  ProgramMain();
  return 0;
}
