// An example on DOS: the program, then exit code 0 (a failed mode set ends
// it earlier, inside StartScreen).
#include "gui/program.h"
#include "pc/dos/dos.h"

uint8_t DosProgramMain() {
  ProgramMain();
  return 0;
}
