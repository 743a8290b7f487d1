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
  ResetMonitorPanel();
  DemoDrawEverything = false;
  DemoDroppedDamage = DemoDamageNone;
}

void DemoStartUp() {
  SetToolkitGlobals();
  CreateElements();
  SetDemoMode();  // ends the program itself when there is no such mode
  DemoXmsPresent = XmsDetect();
  ShowCursor();
}

bool DemoDrawEverything = false;
int16_t DemoDroppedDamage = DemoDamageNone;

namespace {

// The areas the pass has painted over or uncovered where the monitor panel
// lies: the drawing pass's forms, the tooltip, the cursor's old and new
// places.
struct Damage {
  PanelArea Areas[5];
  int Count = 0;
  void Add(DemoDamage kind, const PanelArea& area) {
    if (kind == DemoDroppedDamage || Count == 5) return;
    Areas[Count++] = area;
  }
};

struct CursorPlace {
  uint16_t Shown;
  int16_t X, Y;
  bool operator==(const CursorPlace& other) const {
    return Shown == other.Shown && X == other.X && Y == other.Y;
  }
};

CursorPlace CursorNow() { return CursorPlace{CursorShown, CursorX, CursorY}; }

// The 16 x 16 picture's place, its far edges kept inside 16 bits.
void AddCursor(Damage* damage, const CursorPlace& place) {
  if (!place.Shown) return;
  const int32_t right = int32_t(place.X) + 16, bottom = int32_t(place.Y) + 16;
  damage->Add(DemoDamageCursor,
              PanelArea{place.X, place.Y, static_cast<int16_t>(right > INT16_MAX ? INT16_MAX : right),
                        static_cast<int16_t>(bottom > INT16_MAX ? INT16_MAX : bottom)});
}

}  // namespace

// Drawing only what changed leaves the screen as the plain order (hide the
// cursor, DrawAll, show it, ..., the whole panel) would after every pass:
// - DrawAll and the cursor's hide and show are left out when DrawAll would
//   change nothing (then the plain order only puts back the pixels under
//   the cursor and draws it again in the same place, and the panel then
//   covers again what it covered of it);
// - the panel draws the texts whose text changed, and the texts inside the
//   areas painted over or uncovered in this pass;
// - a press on a form may start a drag, whose outline and cursor pass over
//   the panel: then the panel is drawn whole.
bool DemoPass() {
  Damage damage;
  const CursorPlace start = CursorNow();
  bool cursorRedrawn = false;
  PanelArea painted = {0, 0, ScreenWidth, ScreenHeight};
  if (DemoDrawEverything || !CursorShown || CursorStale || DrawAllPending(&painted.Left)) {
    HideCursor();
    DrawAll();
    ShowCursor();
    cursorRedrawn = true;
    damage.Add(DemoDamagePainted, painted);
  }
  const CursorPlace shown = CursorNow();
  SampleInput(&DemoInput);
  DemoCurrent = HitTest(DemoInput.X, DemoInput.Y);
  UpdateMouseEvents(DemoCurrent, DemoInput.X, DemoInput.PreviousX, DemoInput.Y,
                    DemoInput.PreviousY, DemoInput.Buttons,
                    DemoInput.PreviousButtons);
  const bool dragPossible = GetProperty(DemoCurrent, PropKind) == KindForm &&
                            GetProperty(DemoCurrent, PropLMDown) != 0;
  DispatchEvents(DemoCurrent, DemoInput.X, DemoInput.Y);
  ReactToEvents(DemoCurrent, DemoInput.X, DemoInput.Y, DemoInput.Buttons,
                DemoInput.Key);
  if (TooltipDrawn) damage.Add(DemoDamageTooltip, TooltipArea);
  const CursorPlace end = CursorNow();
  if (cursorRedrawn || !(start == end)) {
    AddCursor(&damage, start);
    if (!(shown == start)) AddCursor(&damage, shown);
    if (!(end == shown)) AddCursor(&damage, end);
  }
  if (DemoDrawEverything || dragPossible)
    DrawMonitorPanel(DemoCurrent);
  else
    UpdateMonitorPanel(DemoCurrent, damage.Areas, damage.Count);
  ClearEvents(DemoCurrent);
  return DemoInput.KeyWaiting != 0;
}

void ProgramMain() {
  DemoStartUp();
  while (!DemoPass()) {
  }
  RestoreTextMode();
}
