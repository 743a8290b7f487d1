// An example on the host: the program on the emulated PC, in an SDL2 window
// or headless from a script. EXAMPLE_NAME and the screen size come from
// add_example.
#include "frontend/frontend.h"
#include "gui/program.h"

int main(int argc, char** argv) {
  const frontend::Program program = {EXAMPLE_NAME, ProgramMain, EXAMPLE_WIDTH,
                                     EXAMPLE_HEIGHT};
  return frontend::FrontendMain(argc, argv, program);
}
