// The host entry of every program: the program's ProgramMain on the
// emulated PC, in a window or headless (frontend/frontend.h). The build
// names the program (SVGAWIN_PROGRAM_NAME, for messages and the title) and
// sizes its heap (SVGAWIN_HEAP_BYTES, the same as in its DOS build).
#include "frontend/frontend.h"
#include "gui/program.h"
#include "mem/heap_storage.h"

SVGAWIN_HEAP_STORAGE(SVGAWIN_HEAP_BYTES);

int main(int argc, char** argv) {
  const frontend::Program program = {SVGAWIN_PROGRAM_NAME, ProgramMain};
  return frontend::FrontendMain(argc, argv, program);
}
