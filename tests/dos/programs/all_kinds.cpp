// allkinds: a program that creates one of every opt-in kind on a track and
// beside it (scroll bar, slider, progress bar, list box, menu bar) and
// calls RunPass, RunModal and MessageBox, with as little code of its own as
// that takes. Its DOS link, made with SVGAWIN_PIXEL_FORMATS=32 in a DOS tree
// of its own by tests/docs/budget_test.sh, says how much of the code
// segment a program using all of them keeps for its own code: the guide's
// budget table carries the figure.
//
// The text view and the drop-down list get their lines here when they
// exist: they belong to this program too.
#include "gui/elements.h"
#include "gui/menu.h"
#include "gui/modal.h"
#include "gui/program.h"
#include "mouse/mouse.h"
#include "vesa/vesa.h"

namespace {

enum { CmdQuit = 1 };

Element Desktop, Form, Bar, List, Scroll, Slide, Progress, Ok;
RangeRecord ScrollRange = {0, 10, 2, 1};
RangeRecord SlideRange = {0, 100, 10, 0};
RangeRecord ProgressRange = {0, 100, 0, 0};
const char* const Rows[] = {"one", "two", "three"};
ListRecord Rec = {Rows, nullptr, 3};
MenuEntry Entries[] = {{"Quit", CmdQuit, 0}};
Menu Menus[] = {{"File", Entries, 1}};
MenuBar Menubar = {Menus, 1};
InputState Input;

}  // namespace

void ProgramMain() {
  StartScreen(640, 480, 32);
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "All kinds");
  CreateForm(&Form, 1, 50, 50, 400, 300, "Kinds");
  CreateMenuBar(&Bar, &Menubar, Form.Id);
  CreateListBox(&List, &Rec, Form.Id, 1, 10, 30, 100, 100);
  CreateScrollBar(&Scroll, &ScrollRange, Form.Id, 1, 120, 30, 16, 100);
  CreateSlider(&Slide, &SlideRange, Form.Id, 1, 140, 30, 100, 20);
  CreateProgressBar(&Progress, &ProgressRange, Form.Id, 1, 140, 60, 100, 16);
  CreateControl(&Ok, Form.Id, KindButton, 1, 140, 100, 80, 24, "OK");
  EnableKeyboard(true);
  ShowCursor();
  for (;;) {
    RunPass(&Input);
    if (MenuChoice(Bar.Id) == CmdQuit) break;
    if (Slide.Change) SetRangeValue(Progress.Id, Slide.Value);
    if (Ok.LMClick && RunModal(Form.Id) == Ok.Id &&
        MessageBox("Quit", "Quit now?", MessageYesNo) == MessageAnswerYes)
      break;
  }
  RestoreTextMode();
}
