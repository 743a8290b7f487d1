// windows: three forms with every window action, and a label in the bottom
// row that names the last window event.
//
// The toolkit carries out the actions itself inside DispatchEvents: a drag
// on the title bar moves a form, a drag on the grip in its corner sizes it,
// and the title-bar boxes minimise, maximise and restore it. Each action
// raises a flag on the form, which the program reads after DispatchEvents.
// Only closing is left to the program: the close box raises CloseClick and
// nothing else. Here a closed form is removed; closing the last one ends
// the program, as do the desktop's close box and any key.
#include "gui/elements.h"
#include "gui/program.h"
#include "mouse/mouse.h"
#include "svga/text_line.h"
#include "vesa/vesa.h"

constexpr int FormCount = 3;
static const char* const FormNames[FormCount] = {"Form A", "Form B", "Form C"};
static const char* const NoteTexts[FormCount] = {
    "Drag the title bar\rto move, the corner\rgrip to size.",
    "Boxes, right to left:\rclose, maximise or\rrestore, minimise.",
    "Closing the last\rform ends the program."};

// Zeroed static records, as the toolkit expects of new elements.
static Element Desktop, Forms[FormCount], Notes[FormCount], EventLabel;
static InputState Input;
static TextLine<64> EventText;

// The flags a form raises, in the order they can come within one pass (a
// press that activates a form can also start its move), so the latest
// event is reported last. The property identifiers name the record fields.
struct FlagName {
  int16_t property;
  const char* text;
};
static const FlagName FormFlags[] = {
    {PropGotFocus, "activated"}, {PropMoved, "moved to "},
    {PropResized, "resized to "}, {PropMinimized, "minimised"},
    {PropMaximized, "maximised"}, {PropRestored, "restored"},
    {PropCloseClick, "closed"}};

static void AppendNumber(int16_t value) {
  if (value < 0) AppendChar(&EventText, '-');
  AppendDecimal(&EventText, static_cast<uint32_t>(value < 0 ? -value : value));
}

static void Report(int form, int16_t property, const char* text) {
  const Element& f = Forms[form];
  StartLine(&EventText);
  AppendText(&EventText, FormNames[form]);
  AppendText(&EventText, ": ");
  AppendText(&EventText, text);
  if (property == PropMoved) {
    AppendNumber(f.Left);
    AppendText(&EventText, ", ");
    AppendNumber(f.Top);
  } else if (property == PropResized) {
    AppendNumber(f.Width);
    AppendText(&EventText, " x ");
    AppendNumber(f.Height);
  }
  SetCaption(EventLabel.Id, EventText.Bytes);
}

// RemoveElement takes the form and its note off the screen and out of the
// toolkit, and activates the form below; both records then read Id 0.
static void Close(int form) { RemoveElement(Forms[form].Id); }

// Reacts to every flag the toolkit raised on the form in this pass, and
// clears it: Moved, Resized and Restored stay set while the mouse rests on
// the form, and would be seen again in the next passes.
static bool ReactToFlags(int form) {
  bool any = false;
  for (const FlagName& flag : FormFlags) {
    if (GetProperty(Forms[form].Id, flag.property) == 0) continue;
    SetProperty(Forms[form].Id, flag.property, FlagOff);
    Report(form, flag.property, flag.text);
    if (flag.property == PropCloseClick) Close(form);
    any = true;
  }
  // The note follows the form's width (a minimised form hides its controls).
  Notes[form].Width = static_cast<int16_t>(Forms[form].Width - 20);
  return any;
}

void ProgramMain() {
  StartScreen(800, 600, 32);
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "Windows example - any key ends");
  for (int i = 0; i < FormCount; ++i) {
    // A form's Style could switch off any of its boxes, its grip or its
    // move (StyleNoClose, StyleNoMax, ...); these forms keep them all.
    CreateForm(&Forms[i], 1, static_cast<int16_t>(60 + 170 * i),
               static_cast<int16_t>(60 + 110 * i), 240, 170, FormNames[i]);
    CreateControl(&Notes[i], Forms[i].Id, KindFrame, 1, 8, 8, 220, 60, NoteTexts[i]);
  }
  // Minimised forms line up at the left of the bottom row, maximised ones
  // end above it: the label is right of the first, below the second.
  CreateControl(&EventLabel, Desktop.Id, KindFrame, 1, 318, 561, 478, 18,
                "No window event yet");

  ShowCursor();
  for (;;) {
    RunPass(&Input);
    if (Input.KeyWaiting || Desktop.CloseClick) break;

    bool changed = false;
    int open = 0;
    for (int i = 0; i < FormCount; ++i) {
      if (ReactToFlags(i)) changed = true;
      if (Forms[i].Id != 0) ++open;
    }
    if (open == 0) break;
    // The label lies under the forms: repainting the whole desktop keeps
    // them above it (the window actions repaint it anyway).
    if (changed) MarkForRedraw(DesktopId);
  }
  RestoreTextMode();
}
