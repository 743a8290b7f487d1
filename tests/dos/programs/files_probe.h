// The files probe (tests/dos/programs/files_probe.cpp): the same steps on
// DOS and on the emulated PC, one line of output each.
#pragma once

void FilesProbe();
