// A program that reaches for the hosted libraries DOS lacks: its build must
// stop at these two lines, each with one line naming what to use instead.
#include "gui/program.h"
#include <stdio.h>
#include <vector>

void ProgramMain() {}
