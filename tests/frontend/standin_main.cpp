// The front-end around the stand-in program, run as a process by the tests.
#include "frontend/frontend.h"
#include "tests/frontend/standin_program.h"

int main(int argc, char** argv) {
  const frontend::Program program = {"standin", StandInMain};
  return frontend::FrontendMain(argc, argv, program);
}
