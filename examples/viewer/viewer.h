// The file viewer's procedures, shared by its ProgramMain and the DOS
// pass-rate program that measures it.
//
// The viewer is a desktop with a menu bar (File: Open, Exit; Help: About),
// a text view of the open file filling the rest and a status line. The
// file's bytes and the table of where each line starts are kept in memory
// blocks (extended memory when there is a driver, else conventional), never
// in the data segment; the view asks for the lines it shows, one block copy
// each, so a file of a megabyte pages as fast as one of a page.
#pragma once

#include <stdint.h>

// What opening a file gave.
enum ViewerOutcome : uint8_t {
  ViewerOpened = 0,
  ViewerNotFound,    // no such file or path
  ViewerIsFolder,    // the name is a folder's
  ViewerTooLarge,    // no memory block holds it
  ViewerTooManyLines,  // more lines than the view counts (32,767)
  ViewerUnreadable,  // DOS refused to open or to read it
};

// The screen, the desktop, the menu bar, the empty view and the status
// line; the keyboard on and the focus on the view.
void ViewerStart();
// Reads `name` (in the current folder or a path) into the view; on a
// refusal the view keeps the file it had.
ViewerOutcome ViewerOpen(const char* name);
// ViewerOpen with a message box saying what went wrong, if anything.
ViewerOutcome ViewerOpenOrSay(const char* name);
// One main-loop pass with what the menu asks (the open dialog and the
// About box run their own loops inside it); false once File, Exit is
// chosen.
bool ViewerPass();

// The open dialog in steps, for the measurements: made (its list empty),
// filled from the current folder, and removed.
///@{
void OpenDialogMake();
void OpenDialogList();
void OpenDialogRemove();
///@}
// The element id of the text view of the file's lines.
int16_t ViewerViewId();
