// levels: a slider, a progress bar that follows it, and a scroll bar that
// pages through a list of twenty lines shown five at a time; OK (the
// dialog's default button, so Enter presses it) or Esc ends the program.
//
// The slider, the progress bar and the scroll bar keep their ranges in
// RangeRecords of the program's own, beside their element records; their
// values are the elements' Value, and Change says a value just moved. The
// focus starts on the slider (SetFocus), so the arrow keys move it at once.
#include "gui/elements.h"
#include "gui/program.h"
#include "mouse/mouse.h"
#include "svga/text_line.h"
#include "vesa/vesa.h"

constexpr int16_t LineCount = 20;
constexpr int16_t LinesShown = 5;

static Element Desktop, Dialog, VolumeLabel, Volume, Meter, Lines, LinesBar, Summary, Ok;
static RangeRecord VolumeRange = {0, 100, 10, 0};
static RangeRecord MeterRange = {0, 100, 0, 0};
static RangeRecord LinesRange = {0, LineCount - LinesShown, LinesShown, 1};
static InputState Input;

static const char* const LineNames[LineCount] = {
    "Mercury", "Venus",   "Earth",  "Mars",    "Ceres",   "Jupiter", "Io",
    "Europa",  "Ganymede", "Callisto", "Saturn", "Titan",  "Enceladus", "Uranus",
    "Miranda", "Neptune", "Triton", "Pluto",   "Charon",  "Eris"};

// The five lines from the scroll bar's value on, one a caption line.
static void ShowLines() {
  static TextLine<128> text;
  StartLine(&text);
  for (int16_t i = 0; i < LinesShown; ++i) {
    const int16_t line = static_cast<int16_t>(LinesBar.Value + i);
    AppendDecimal(&text, static_cast<uint32_t>(line + 1));
    AppendText(&text, ". ");
    AppendText(&text, LineNames[line]);
    if (i + 1 < LinesShown) AppendChar(&text, '\r');
  }
  SetCaption(Lines.Id, text.Bytes);
  MarkForRedraw(Lines.Id);
}

static void ShowSummary() {
  static TextLine<64> text;
  StartLine(&text);
  AppendText(&text, "Volume ");
  AppendDecimal(&text, static_cast<uint32_t>(Volume.Value));
  AppendText(&text, ", first line ");
  AppendDecimal(&text, static_cast<uint32_t>(LinesBar.Value + 1));
  SetCaption(Summary.Id, text.Bytes);
  MarkForRedraw(Summary.Id);
}

void ProgramMain() {
  StartScreen(640, 480, 32);
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "Levels example - OK, Enter or Esc ends");
  Desktop.Style |= StyleNoClose;
  CreateForm(&Dialog, 1, 150, 60, 340, 330, "Levels");
  Dialog.Style = StyleNoClose | StyleNoMin | StyleNoMax | StyleNoSize;

  CreateLabel(&VolumeLabel, Dialog.Id, 1, 10, 10, 80, 20, "Volume");
  CreateSlider(&Volume, &VolumeRange, Dialog.Id, 1, 96, 10, 220, 20);
  CreateProgressBar(&Meter, &MeterRange, Dialog.Id, 1, 96, 40, 220, 16);
  // Five caption lines 15 pixels apart, and the bar beside them.
  CreateLabel(&Lines, Dialog.Id, 1, 10, 70, 200, 80, "");
  CreateScrollBar(&LinesBar, &LinesRange, Dialog.Id, 1, 212, 70, 16, 80);
  CreateLabel(&Summary, Dialog.Id, 1, 10, 200, 306, 20, "");
  CreateControl(&Ok, Dialog.Id, KindButton, 1, 216, 266, 100, 24, "OK");
  Ok.Style = StyleCentre;
  SetDefaultButton(Dialog.Id, Ok.Id);

  SetRangeValue(Volume.Id, 30);
  SetRangeValue(Meter.Id, 30);
  ShowLines();
  ShowSummary();
  EnableKeyboard(true);
  SetFocus(Volume.Id);  // the dialog active, the arrow keys on the slider

  ShowCursor();
  for (;;) {
    RunPass(&Input);
    if (Ok.LMClick || LastKey == KeyEscape) break;
    if (Volume.Change) {
      SetRangeValue(Meter.Id, Volume.Value);
      ShowSummary();
    }
    if (LinesBar.Change) {
      ShowLines();
      ShowSummary();
    }
  }
  RestoreTextMode();
}
