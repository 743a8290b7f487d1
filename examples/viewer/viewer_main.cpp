// viewer: a file viewer. File, Open lists the current folder (folders
// first, ".." to go up) with a name field; the chosen file is shown in a
// text view that the arrow keys, PgUp/PgDn, Home/End and its scroll bar
// move through. Every refusal (no
// such file, a folder, too large for memory, unreadable) is said in a
// message box. File, Exit ends it.
#include "viewer.h"
#include "gui/program.h"
#include "vesa/vesa.h"

void ProgramMain() {
  ViewerStart();
  while (ViewerPass()) {
  }
  RestoreTextMode();
}
