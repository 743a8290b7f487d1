// VIEWRATE.EXE: the file viewer's figures on this machine, from the
// viewer's own code (examples/viewer/viewer.cpp, menu bar and all).
// Run in a folder holding BIG.TXT (a file of a megabyte) and MANY\ (a
// folder of files). Prints three lines:
//   open ticks T     BIG.TXT read into the view (blocks and line table)
//   list ticks T     MANY\ listed into the open dialog, and the dialog drawn
//   passes N ticks T main-loop passes in ten seconds with PgDn held
// A tick is the BIOS timer's, 18.2 a second. PgDn is held as the keyboard
// holds it, one key in the BIOS buffer before each pass (INT 16h 05h), so
// every pass pages the view and redraws it; at the file's end Home starts
// it over.
#include "examples/viewer/viewer.h"
#include "files/files.h"
#include "gui/elements.h"
#include "pc/dos/dos.h"
#include "svga/text_line.h"
#include "tests/dos/programs/pass_count.h"
#include "vesa/vesa.h"

namespace {

// "what N".
void Say(const char* what, uint16_t ticks) {
  TextLine<40> line;
  StartLine(&line);
  AppendText(&line, what);
  AppendDecimal(&line, ticks);
  ConsolePrintLine(line.Bytes);
}

}  // namespace

uint8_t DosProgramMain() {
  ViewerStart();
  ViewerPass();  // the first pass draws everything; it is not counted

  uint16_t start = NextTickEdge();
  const ViewerOutcome opened = ViewerOpen("BIG.TXT");
  ViewerPass();
  const uint16_t openTicks = TicksSince(start);

  start = NextTickEdge();
  OpenDialogMake();
  FolderChange("MANY");
  OpenDialogList();
  ViewerPass();
  const uint16_t listTicks = TicksSince(start);
  OpenDialogRemove();
  FolderChange("..");
  SetFocus(ViewerViewId());
  ViewerPass();

  constexpr uint16_t KeyPageDown = 0x5100, KeyHome = 0x4700;
  start = NextTickEdge();
  uint32_t passes = 0;
  uint16_t elapsed = 0;
  int16_t before = -1;
  while (elapsed < TenSeconds) {
    // A PgDn that moved nothing was at the end: Home next.
    const int16_t selected = GetProperty(ViewerViewId(), PropValue);
    PushKey(selected == before ? KeyHome : KeyPageDown);
    before = selected;
    ViewerPass();
    ++passes;
    elapsed = TicksSince(start);
  }
  RestoreTextMode();
  if (opened != ViewerOpened) {
    ConsolePrintLine("BIG.TXT did not open");
    return 1;
  }
  Say("open ticks ", openTicks);
  Say("list ticks ", listTicks);
  PrintPassesLine(passes, elapsed);
  return 0;
}
