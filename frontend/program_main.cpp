// The host entry of every program: the program's ProgramMain on the
// emulated PC, in a window or headless (frontend/frontend.h). The build
// names the program (SVGAWIN_PROGRAM_NAME, for messages and the title).
#include "frontend/frontend.h"
#include "gui/program.h"

int main(int argc, char** argv) {
  const frontend::Program program = {SVGAWIN_PROGRAM_NAME, ProgramMain};
  return frontend::FrontendMain(argc, argv, program);
}
