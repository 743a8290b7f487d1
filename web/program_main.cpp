// The browser entry of every program (cmake/WebProgram.cmake): the
// program's ProgramMain on the emulated PC in the page. The build names
// the program (SVGAWIN_PROGRAM_NAME, for its recording's header).
#include "gui/program.h"
#include "web/web_frontend.h"

int main() {
  const frontend::Program program = {SVGAWIN_PROGRAM_NAME, ProgramMain};
  return web::RunPage(program);
}
