// files_probe FOLDER: the files probe on the emulated PC with FOLDER as
// drive C:, its lines on standard output (the DOSBox test compares them
// with FILEPROB.EXE's).
#include <stdio.h>

#include "pc/emu/machine.h"
#include "tests/dos/programs/files_probe.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: files_probe FOLDER\n");
    return 2;
  }
  emu::MachineConfig config;
  config.filesRoot = argv[1];
  emu::ResetMachine(config);
  FilesProbe();
  return 0;
}
