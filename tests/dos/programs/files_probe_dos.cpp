// FILEPROB.EXE: the files probe on DOS.
#include "pc/dos/dos.h"
#include "tests/dos/programs/files_probe.h"

uint8_t DosProgramMain() {
  FilesProbe();
  return 0;
}
