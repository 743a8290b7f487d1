// settings: a small dialog with a name field, two check boxes, a group of
// option boxes in a frame, a label that repeats the current choice, and OK,
// which ends the program (so do Enter, as in most dialogs, and Esc).
//
// Every program has this shape: StartScreen, create the elements, then a
// main loop that draws, samples the input, lets the toolkit react to it
// (DispatchEvents toggles the check boxes and selects the options) and then
// reacts itself by reading the event flags from the element records, which
// stay as they are until the next pass. RunPass is that pass in one call.
#include "gui/elements.h"
#include "gui/program.h"
#include "mouse/mouse.h"
#include "svga/text_line.h"
#include "vesa/vesa.h"

// The records belong to the program; the toolkit wants them zeroed at
// creation, which static storage is.
static Element Desktop, Dialog, NameLabel, Name, Sound, Autosave, SizeFrame, Sizes[3],
    Choice, Ok;
static const char* const SizeNames[3] = {"small", "medium", "large"};
static InputState Input;

// A new caption shows once the label is marked for the next drawing pass;
// a label paints its whole rectangle, so nothing of the old one stays.
static void ShowChoice() {
  static TextLine<64> text;
  StartLine(&text);
  AppendText(&text, Sound.Value ? "Sound on, " : "Sound off, ");
  AppendText(&text, Autosave.Value ? "autosave on,\r" : "autosave off,\r");
  AppendText(&text, "text size ");
  for (int i = 0; i < 3; ++i)
    if (Sizes[i].Value) AppendText(&text, SizeNames[i]);
  SetCaption(Choice.Id, text.Bytes);
  MarkForRedraw(Choice.Id);
}

void ProgramMain() {
  StartScreen(640, 480, 32);  // before the first form: it sizes the desktop
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "Settings example - OK, Enter or Esc ends");
  Desktop.Style |= StyleNoClose;  // nothing to close here but the dialog
  CreateForm(&Dialog, 1, 170, 60, 300, 310, "Settings");
  Dialog.Style = StyleNoClose | StyleNoMin | StyleNoMax | StyleNoSize;

  // Positions are relative to the parent's inside, below the title bar.
  // A click or Tab gives the name field the focus; typing goes into its
  // caption.
  CreateLabel(&NameLabel, Dialog.Id, 1, 10, 10, 50, 20, "Name");
  CreateTextBox(&Name, Dialog.Id, 1, 66, 10, 220, 20, "Guest");
  CreateControl(&Sound, Dialog.Id, KindCheck, 1, 10, 40, 150, 20, "Sound");
  CreateControl(&Autosave, Dialog.Id, KindCheck, 1, 10, 64, 150, 20, "Autosave");
  // A CR keeps a caption on the top line instead of centred in the box.
  CreateControl(&SizeFrame, Dialog.Id, KindFrame, 1, 10, 92, 150, 90, "Text size\r");
  // Option boxes with the same parent form one group: one of them is set.
  for (int i = 0; i < 3; ++i)
    CreateControl(&Sizes[i], SizeFrame.Id, KindOptionBox, 1, 8,
                  static_cast<int16_t>(20 + 22 * i), 130, 18, SizeNames[i]);
  CreateLabel(&Choice, Dialog.Id, 1, 10, 192, 276, 44, "");
  CreateControl(&Ok, Dialog.Id, KindButton, 1, 186, 252, 100, 24, "OK");
  Ok.Style = StyleCentre;

  Sound.Value = FlagOn;  // the starting choice, drawn by the first pass
  Sizes[1].Value = FlagOn;
  ShowChoice();
  // Tab, Shift+Tab and Space work the dialog; Enter and Esc are read below
  // from the key code of the pass.
  EnableKeyboard(true);

  ShowCursor();
  for (;;) {
    // Paints what is marked for redraw (forms bottom to top, under a hidden
    // cursor), samples mouse and keyboard, and lets the toolkit react.
    RunPass(&Input);
    const uint8_t ascii = static_cast<uint8_t>(LastKey & 0xFF);
    if (Ok.LMClick || ascii == '\r' || LastKey == KeyEscape) break;
    // `Change` is raised by a toggle or a selection, for one pass.
    if (Sound.Change || Autosave.Change || Sizes[0].Change ||
        Sizes[1].Change || Sizes[2].Change)
      ShowChoice();
  }
  RestoreTextMode();
}
