// The DOS entry of every program: the start-up code calls DosProgramMain
// and ends the program with the status it returns. A failed video set-up
// ends it earlier, inside the mode setter.
#include "gui/program.h"
#include "pc/dos/dos.h"

uint8_t DosProgramMain() {
  ProgramMain();
  return 0;
}
