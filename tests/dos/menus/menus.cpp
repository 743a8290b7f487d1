// menus: a desktop menu bar and a message box, for playing one script on
// the host and in DOSBox and comparing the screens. File holds a disabled
// entry and a separator, View a check mark the program toggles; Exit asks
// Yes or No, and Yes ends the program.
#include "gui/elements.h"
#include "gui/menu.h"
#include "gui/modal.h"
#include "gui/program.h"

namespace {

enum { CmdNew = 1, CmdOpen, CmdSave, CmdExit, CmdToolbar, CmdStatus };

MenuEntry FileEntries[] = {{"New", CmdNew, 0},
                           {"Open...", CmdOpen, 0},
                           {nullptr, 0, MenuSeparator},
                           {"Save", CmdSave, MenuDisabled},
                           {"Exit", CmdExit, 0}};
MenuEntry ViewEntries[] = {{"Toolbar", CmdToolbar, MenuChecked}, {"Status bar", CmdStatus, 0}};
Menu Menus[] = {{"File", FileEntries, 5}, {"View", ViewEntries, 2}};
MenuBar Bar = {Menus, 2};
Element Desktop, BarElement, Notes, Last;
InputState Input;

}  // namespace

void ProgramMain() {
  StartScreen(800, 600, 32);
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "Menus - File, Exit, Yes ends");
  Desktop.Style |= StyleNoClose;
  CreateMenuBar(&BarElement, &Bar, DesktopId);
  CreateForm(&Notes, 1, 60, 120, 360, 160, "Notes");
  CreateLabel(&Last, Notes.Id, 1, 10, 20, 330, 20, "Nothing chosen yet");
  EnableKeyboard(true);
  for (;;) {
    RunPass(&Input);
    const int16_t code = MenuChoice(BarElement.Id);
    if (code == 0) continue;
    if (code == CmdToolbar) ViewEntries[0].Flags ^= MenuChecked;
    if (code == CmdExit &&
        MessageBox("Exit", "Quit the program?\nNothing is saved.", MessageYesNo) ==
            MessageAnswerYes)
      return;
    static const char* const Names[] = {"", "New", "Open...", "Save", "Exit", "Toolbar",
                                        "Status bar"};
    SetCaption(Last.Id, Names[code]);
    MarkForRedraw(Last.Id);
  }
}
