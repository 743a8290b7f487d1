// The browser entry of every program (cmake/WebProgram.cmake): the
// program's ProgramMain on the emulated PC in the page. The build names
// the program (SVGAWIN_PROGRAM_NAME, for its recording's header) and sizes
// its heap (SVGAWIN_HEAP_BYTES, the same as in its DOS build).
#include "gui/program.h"
#include "mem/heap_storage.h"
#include "web/web_frontend.h"

SVGAWIN_HEAP_STORAGE(SVGAWIN_HEAP_BYTES);

int main() {
  const frontend::Program program = {SVGAWIN_PROGRAM_NAME, ProgramMain};
  return web::RunPage(program);
}
