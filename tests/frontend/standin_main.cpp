// The front-end around the stand-in program, run as a process by the tests.
// STANDIN_ENDS=escape or never in the environment sets StandInEnds.
#include <stdlib.h>
#include <string.h>

#include "frontend/frontend.h"
#include "tests/frontend/standin_program.h"

int main(int argc, char** argv) {
  const char* ends = getenv("STANDIN_ENDS");
  if (ends && !strcmp(ends, "escape")) StandInEnds = StandInEnd::Escape;
  if (ends && !strcmp(ends, "never")) StandInEnds = StandInEnd::Never;
  const frontend::Program program = {"standin", StandInMain};
  return frontend::FrontendMain(argc, argv, program);
}
