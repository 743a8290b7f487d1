// MODETEST.EXE: asks the real mode search for 1024 x 768 x 32, which the S3
// board of DOSBox does not offer. The search must print its message and end
// the program itself; returning here means a mode was set (exit code 1).
#include "pc/dos/dos.h"
#include "vesa/vesa.h"

uint8_t DosProgramMain() {
  SetMode1024x768(32);
  RestoreTextMode();
  ConsolePrintLine("MODETEST: a 1024 x 768 x 32 mode was set");
  return 1;
}
