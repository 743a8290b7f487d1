// Start-up and the main loop of the demo program.
#include "gui/demo/demo.h"

#include "gui/demo/demo_records.h"
#include "gui/elements.h"
#include "gui/program.h"
#include "mouse/mouse.h"
#include "svga/raster.h"
#include "vesa/vesa.h"
#include "xms/xms.h"

// The only difference between the two programs: the screen and its setter.
#if DEMO_SCREEN_WIDTH == 640
const int16_t DemoScreenWidth = 640;
const int16_t DemoScreenHeight = 480;
static void SetDemoMode() { SetMode640x480(32); }
#else
const int16_t DemoScreenWidth = 800;
const int16_t DemoScreenHeight = 600;
static void SetDemoMode() { SetMode800x600(32); }
#endif

Element DemoForms[4];
Element DemoFrame;
Element DemoOptionsFrame;
Element DemoButton;
Element DemoCheck;
Element DemoOptions[4];
Element DemoFrameOptions[4];

// The main loop's sample of the mouse and keyboard, and the element under
// the mouse in the latest pass.
static InputState DemoInput;
static int16_t DemoCurrent;

// The answer of the XMS check at start-up. Nothing acts on it: the drags
// find out for themselves.
static int16_t DemoXmsPresent;

static void SetToolkitGlobals() {
  TitleHeight = DefaultTitleHeight;
  ScreenWidth = DemoScreenWidth;
  ScreenHeight = DemoScreenHeight;
  ColorTitle = DefaultColorTitle;
  ColorFace = DefaultColorFace;
  ColorLight = DefaultColorLight;
  ColorShadow = DefaultColorShadow;
}

// The ids follow from this order: 1 the desktop, 2 "Frame 1", 3 Form1, 4 the
// button, 5 Form2, 6 the check box, 7 Form3, 8-11 its option boxes, 12 the
// inner frame, 13-16 the option boxes inside it.
static void CreateElements() {
  const int16_t visible = 1;
  CreateForm(&DemoForms[DemoDesktopIndex], visible, 0, 0, 0, 0, "Main Form");
  CreateControl(&DemoFrame, DemoForms[DemoDesktopIndex].Id, KindFrame, visible,
                10, 10, 200, 100,
                "Frame 1\r Is an element container\r"
                " which is used as Lebel as well");

  CreateForm(&DemoForms[DemoForm1Index], visible, 200, 200, 200, 200, "Form1");
  CreateControl(&DemoButton, DemoForms[DemoForm1Index].Id, KindButton, visible,
                10, 15, 100, 20, "Button 1");
  DemoButton.Style = StyleCentre;

  CreateForm(&DemoForms[DemoForm2Index], visible, 250, 250, 200, 200, "Form2");
  CreateControl(&DemoCheck, DemoForms[DemoForm2Index].Id, KindCheck, visible,
                10, 15, 100, 20, "Check 1");

  CreateForm(&DemoForms[DemoForm3Index], visible, 270, 270, 230, 240, "Form3");
  static const char* const optionCaptions[4] = {"OptionBox 1", "OptionBox 2",
                                                "OptionBox 3", "OptionBox 4"};
  for (int i = 0; i < 4; ++i) {
    CreateControl(&DemoOptions[i], DemoForms[DemoForm3Index].Id, KindOptionBox,
                  visible, 10, static_cast<int16_t>(10 + 20 * i), 120, 18,
                  optionCaptions[i]);
  }
  CreateControl(&DemoOptionsFrame, DemoForms[DemoForm3Index].Id, KindFrame,
                visible, 10, 90, 150, 120, "Options in Frame\r");
  static const char* const frameOptionCaptions[4] = {
      "OptionBox 1-1", "OptionBox 1-2", "OptionBox 1-3", "OptionBox 1-4"};
  for (int i = 0; i < 4; ++i) {
    CreateControl(&DemoFrameOptions[i], DemoOptionsFrame.Id, KindOptionBox,
                  visible, 10, static_cast<int16_t>(20 + 20 * i), 130, 18,
                  frameOptionCaptions[i]);
  }
}

void ResetDemo() {
  ResetRaster();
  ResetMouse();
  ResetXms();
  ResetVesa();
  ResetElements();
  for (int i = 0; i < 4; ++i) {
    DemoForms[i] = Element{};
    DemoOptions[i] = Element{};
    DemoFrameOptions[i] = Element{};
  }
  DemoFrame = Element{};
  DemoOptionsFrame = Element{};
  DemoButton = Element{};
  DemoCheck = Element{};
  DemoInput = InputState{};
  DemoCurrent = 0;
  DemoXmsPresent = 0;
  ResetReactions();
}

void DemoStartUp() {
  SetToolkitGlobals();
  CreateElements();
  SetDemoMode();  // ends the program itself when there is no such mode
  DemoXmsPresent = XmsDetect();
  ShowCursor();
}

bool DemoPass() {
  HideCursor();
  DrawAll();
  ShowCursor();
  SampleInput(&DemoInput);
  DemoCurrent = HitTest(DemoInput.X, DemoInput.Y);
  UpdateMouseEvents(DemoCurrent, DemoInput.X, DemoInput.PreviousX, DemoInput.Y,
                    DemoInput.PreviousY, DemoInput.Buttons,
                    DemoInput.PreviousButtons);
  DispatchEvents(DemoCurrent, DemoInput.X, DemoInput.Y);
  ReactToEvents(DemoCurrent, DemoInput.X, DemoInput.Y, DemoInput.Buttons,
                DemoInput.Key);
  DrawMonitorPanel(DemoCurrent);
  ClearEvents(DemoCurrent);
  return DemoInput.KeyWaiting != 0;
}

void ProgramMain() {
  DemoStartUp();
  while (!DemoPass()) {
  }
  RestoreTextMode();
}
