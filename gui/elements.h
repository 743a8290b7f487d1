// The element model and input: element records and their numbered
// properties, the element table and captions, creation, the parent tree and
// the stacking order of forms, hit testing, focus and activation, the event
// flags of each mouse sample, window actions and the drawing pass.
//
// Contract.
// - An element's state lives in an Element record owned by the application;
//   RegisterElement (through CreateForm / CreateControl) enters it in the
//   element table under the smallest free id 1-100. From then on every piece
//   of code names it by id and reads and writes it through GetProperty /
//   SetProperty (signed 16-bit) and GetPropertyLong / SetPropertyLong
//   (signed 32-bit). A property identifier is the byte offset of the field in
//   the record; fields are little-endian.
// - Id 0 means "no element": getters yield 0, setters do nothing. Ids outside
//   0-100, and ids whose row is not in use, are treated as 0.
// - Captions are copied into fixed storage, one per id 0-100, at most
//   CaptionMaxLength bytes each; a longer caption keeps its first
//   CaptionMaxLength bytes. The demo's longest caption has 64.
// - Nothing reports an error; nothing allocates.
#pragma once

#include <stddef.h>
#include <stdint.h>

// ---- The Element record ----------------------------------------------------
// Offsets are part of the interface: they are the property identifiers.
struct Element {
  int16_t Id;                // 0
  int16_t Kind;              // 2
  int16_t Visible;           // 4
  int16_t Shown;             // 6
  int16_t Parent;            // 8
  int16_t Left;              // 10
  int16_t Top;               // 12
  int16_t Width;             // 14
  int16_t Height;            // 16
  int16_t AbsLeft;           // 18
  int16_t AbsTop;            // 20
  int16_t Reserved22;        // 22, never read or written
  int16_t Drawn;             // 24
  int16_t Style;             // 26
  int32_t ForeColor;         // 28
  int32_t BackColor;         // 32
  int32_t TopLeftColor;      // 36
  int32_t BottomRightColor;  // 40
  int16_t LMDown;            // 44
  int16_t RMDown;            // 46
  int16_t LMUp;              // 48
  int16_t RMUp;              // 50
  int16_t LMClick;           // 52
  int16_t RMClick;           // 54
  int16_t LMDblClick;        // 56
  int16_t RMDblClick;        // 58
  int16_t KeyPress;          // 60
  int16_t MMove;             // 62
  int16_t Change;            // 64
  int16_t LMHold;            // 66
  int16_t RMHold;            // 68
  int16_t LostFocus;         // 70
  int16_t GotFocus;          // 72
  int16_t Value;             // 74
  int16_t CloseClick;        // 76
  int16_t Maximized;         // 78
  int16_t Restored;          // 80
  int16_t Minimized;         // 82
  int16_t Moved;             // 84
  int16_t Resized;           // 86
  int16_t SavedWidth;        // 88
  int16_t SavedHeight;       // 90
  int16_t Reserved92;        // 92, never read or written
  int16_t WindowState;       // 94
};

// Property identifiers (= byte offsets above).
constexpr int16_t PropId = 0;
constexpr int16_t PropKind = 2;
constexpr int16_t PropVisible = 4;
constexpr int16_t PropShown = 6;
constexpr int16_t PropParent = 8;
constexpr int16_t PropLeft = 10;
constexpr int16_t PropTop = 12;
constexpr int16_t PropWidth = 14;
constexpr int16_t PropHeight = 16;
constexpr int16_t PropAbsLeft = 18;
constexpr int16_t PropAbsTop = 20;
constexpr int16_t PropDrawn = 24;
constexpr int16_t PropStyle = 26;
constexpr int16_t PropForeColor = 28;
constexpr int16_t PropBackColor = 32;
constexpr int16_t PropTopLeftColor = 36;
constexpr int16_t PropBottomRightColor = 40;
constexpr int16_t PropLMDown = 44;
constexpr int16_t PropRMDown = 46;
constexpr int16_t PropLMUp = 48;
constexpr int16_t PropRMUp = 50;
constexpr int16_t PropLMClick = 52;
constexpr int16_t PropRMClick = 54;
constexpr int16_t PropLMDblClick = 56;
constexpr int16_t PropRMDblClick = 58;
constexpr int16_t PropKeyPress = 60;
constexpr int16_t PropMMove = 62;
constexpr int16_t PropChange = 64;
constexpr int16_t PropLMHold = 66;
constexpr int16_t PropRMHold = 68;
constexpr int16_t PropLostFocus = 70;
constexpr int16_t PropGotFocus = 72;
constexpr int16_t PropValue = 74;
constexpr int16_t PropCloseClick = 76;
constexpr int16_t PropMaximized = 78;
constexpr int16_t PropRestored = 80;
constexpr int16_t PropMinimized = 82;
constexpr int16_t PropMoved = 84;
constexpr int16_t PropResized = 86;
constexpr int16_t PropSavedWidth = 88;
constexpr int16_t PropSavedHeight = 90;
constexpr int16_t PropWindowState = 94;

static_assert(sizeof(Element) == 96, "Element record is 96 bytes");
static_assert(offsetof(Element, Id) == PropId, "Id");
static_assert(offsetof(Element, Kind) == PropKind, "Kind");
static_assert(offsetof(Element, Visible) == PropVisible, "Visible");
static_assert(offsetof(Element, Shown) == PropShown, "Shown");
static_assert(offsetof(Element, Parent) == PropParent, "Parent");
static_assert(offsetof(Element, Left) == PropLeft, "Left");
static_assert(offsetof(Element, Top) == PropTop, "Top");
static_assert(offsetof(Element, Width) == PropWidth, "Width");
static_assert(offsetof(Element, Height) == PropHeight, "Height");
static_assert(offsetof(Element, AbsLeft) == PropAbsLeft, "AbsLeft");
static_assert(offsetof(Element, AbsTop) == PropAbsTop, "AbsTop");
static_assert(offsetof(Element, Reserved22) == 22, "Reserved22");
static_assert(offsetof(Element, Drawn) == PropDrawn, "Drawn");
static_assert(offsetof(Element, Style) == PropStyle, "Style");
static_assert(offsetof(Element, ForeColor) == PropForeColor, "ForeColor");
static_assert(offsetof(Element, BackColor) == PropBackColor, "BackColor");
static_assert(offsetof(Element, TopLeftColor) == PropTopLeftColor, "TopLeftColor");
static_assert(offsetof(Element, BottomRightColor) == PropBottomRightColor,
              "BottomRightColor");
static_assert(offsetof(Element, LMDown) == PropLMDown, "LMDown");
static_assert(offsetof(Element, RMDown) == PropRMDown, "RMDown");
static_assert(offsetof(Element, LMUp) == PropLMUp, "LMUp");
static_assert(offsetof(Element, RMUp) == PropRMUp, "RMUp");
static_assert(offsetof(Element, LMClick) == PropLMClick, "LMClick");
static_assert(offsetof(Element, RMClick) == PropRMClick, "RMClick");
static_assert(offsetof(Element, LMDblClick) == PropLMDblClick, "LMDblClick");
static_assert(offsetof(Element, RMDblClick) == PropRMDblClick, "RMDblClick");
static_assert(offsetof(Element, KeyPress) == PropKeyPress, "KeyPress");
static_assert(offsetof(Element, MMove) == PropMMove, "MMove");
static_assert(offsetof(Element, Change) == PropChange, "Change");
static_assert(offsetof(Element, LMHold) == PropLMHold, "LMHold");
static_assert(offsetof(Element, RMHold) == PropRMHold, "RMHold");
static_assert(offsetof(Element, LostFocus) == PropLostFocus, "LostFocus");
static_assert(offsetof(Element, GotFocus) == PropGotFocus, "GotFocus");
static_assert(offsetof(Element, Value) == PropValue, "Value");
static_assert(offsetof(Element, CloseClick) == PropCloseClick, "CloseClick");
static_assert(offsetof(Element, Maximized) == PropMaximized, "Maximized");
static_assert(offsetof(Element, Restored) == PropRestored, "Restored");
static_assert(offsetof(Element, Minimized) == PropMinimized, "Minimized");
static_assert(offsetof(Element, Moved) == PropMoved, "Moved");
static_assert(offsetof(Element, Resized) == PropResized, "Resized");
static_assert(offsetof(Element, SavedWidth) == PropSavedWidth, "SavedWidth");
static_assert(offsetof(Element, SavedHeight) == PropSavedHeight, "SavedHeight");
static_assert(offsetof(Element, Reserved92) == 92, "Reserved92");
static_assert(offsetof(Element, WindowState) == PropWindowState, "WindowState");

// Element kinds (`Kind`).
constexpr int16_t KindForm = 1;
constexpr int16_t KindButton = 2;
constexpr int16_t KindFrame = 3;
constexpr int16_t KindCheck = 4;
constexpr int16_t KindOptionBox = 5;

// Style bits (`Style`); bit 1 means one thing on forms, another on controls.
constexpr int16_t StyleNoClose = 1;   // form: no close box
constexpr int16_t StyleCentre = 1;    // control: caption centred
constexpr int16_t StyleNoBorder = 4;  // frame, check, option: no 3-D box
constexpr int16_t StyleNoMin = 8;
constexpr int16_t StyleNoMax = 16;
constexpr int16_t StyleNoMove = 32;
constexpr int16_t StyleNoSize = 64;

// `WindowState` values.
constexpr int16_t WindowNormal = 0;
constexpr int16_t WindowMinimized = 1;
constexpr int16_t WindowMaximized = 2;

// Truth values stored in records.
constexpr int16_t FlagOn = -1;
constexpr int16_t FlagOff = 0;

// The desktop form is always element 1.
constexpr int16_t DesktopId = 1;

// ---- Element table and captions -------------------------------------------
constexpr int16_t MaxElements = 100;  // ids 1-100; row 0 is never handed out

struct ElementTableRow {
  Element* Record;
  int16_t Used;  // 0 free, 1 used
};
extern ElementTableRow ElementTable[MaxElements + 1];

// Whether id names a row that can hold an element (1-100). Anything else
// is no element, like 0, and must never index the table.
inline bool IsElementId(int16_t id) {
  return static_cast<uint16_t>(id - 1) < static_cast<uint16_t>(MaxElements);
}

// The test of every walk over a container's children: `child` is a used
// element other than `parent` whose Parent is `parent`. Read from the record
// directly, since the walks ask it of all ids for every container. Nothing
// is a child of no element.
inline bool IsChildOf(int16_t child, int16_t parent) {
  if (!IsElementId(child) || !IsElementId(parent)) return false;
  const ElementTableRow& row = ElementTable[child];
  return row.Used && row.Record && child != parent && row.Record->Parent == parent;
}

// Longest caption kept, in bytes (without the terminating NUL).
constexpr int16_t CaptionMaxLength = 127;
extern char Captions[MaxElements + 1][CaptionMaxLength + 1];

int16_t FirstFreeId();
void RegisterElement(Element* record);

int16_t GetProperty(int16_t id, int16_t property);
void SetProperty(int16_t id, int16_t property, int16_t value);
int32_t GetPropertyLong(int16_t id, int16_t property);
void SetPropertyLong(int16_t id, int16_t property, int32_t value);
// Left, Top, Width and Height of an element in one call.
void SetGeometry(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height);

// The caption of an id as a NUL-terminated byte string; an id outside 0-100
// reads slot 0. Never null.
const char* GetCaption(int16_t id);
// Copies at most CaptionMaxLength bytes of caption (null reads as empty).
void SetCaption(int16_t id, const char* caption);

// ---- Toolkit globals ---------------------------------------------------------
// Their values at program start: the store's initialisers, ResetElements and
// the demo's start-up all take them from here.
constexpr int16_t DefaultTitleHeight = 20;
constexpr int16_t DefaultScreenWidth = 800;
constexpr int16_t DefaultScreenHeight = 600;
constexpr int32_t DefaultColorFace = 0x808080;    // faces and backgrounds
constexpr int32_t DefaultColorLight = 0xFFFFFF;   // lit bevel edges
constexpr int32_t DefaultColorShadow = 0x3C3C3C;  // shaded bevel edges
constexpr int32_t DefaultColorTitle = 0x0000FF;   // title bar of the active form

extern int16_t TitleHeight;   // T
extern int16_t ScreenWidth;   // W
extern int16_t ScreenHeight;  // H
extern int32_t ColorFace;
extern int32_t ColorLight;
extern int32_t ColorShadow;
extern int32_t ColorTitle;
extern int16_t FocusId;       // element with the focus, 0 none
extern int16_t ActiveForm;    // form most recently brought to front, 0 none

// Stacking list of form ids, bottom (index 0, the desktop) to top; the
// occupied entries come first, 0 marks the free ones.
constexpr int16_t StackingSize = 51;
extern int16_t StackingList[StackingSize];

// Puts the element table, the captions, the stacking list and every toolkit
// global back to their values at program start (no element registered, the
// defaults above). The records the table pointed at are not touched. A
// program never needs it: it is for running the toolkit again in one process.
void ResetElements();

// ---- Creation, hierarchy, stacking ------------------------------------------
// The first form created (id 1) becomes the desktop: it takes the whole
// screen, whatever the geometry passed.
void CreateForm(Element* record, int16_t visible, int16_t left, int16_t top,
                int16_t width, int16_t height, const char* caption);
void CreateControl(Element* record, int16_t parent, int16_t kind,
                   int16_t visible, int16_t left, int16_t top, int16_t width,
                   int16_t height, const char* caption);
// The form holding id (id itself for a form), within 10 steps up; else 0.
int16_t FormOf(int16_t id);
// Clears `Drawn` on id and all its descendants.
void MarkForRedraw(int16_t id);
// Moves a listed form to the top of the stacking list; others are ignored.
void BringToFront(int16_t form);

// ---- Hit testing, focus and activation --------------------------------------
// Whether id covers its rectangle at all: a registered element of a kind
// that has a look (form, button, frame, check, option box) and neither
// Width nor Height negative. What does not is neither drawn nor hit, and
// neither are the controls inside it, so that drawing and hit testing
// always agree.
bool OccupiesArea(int16_t id);
// Deepest visible element strictly inside which (x, y) lies, or 0. A
// minimised form is hit as a whole: its controls are not drawn.
int16_t HitTest(int16_t x, int16_t y);
int16_t HitChildren(int16_t container, int16_t x, int16_t y);
// The first two steps of DispatchEvents.
void FocusAndActivate(int16_t current);
void DropFocus(int16_t current);

// ---- Input sampling and event flags -----------------------------------------
struct InputState {
  int16_t X, PreviousX;
  int16_t Y, PreviousY;
  int16_t Buttons, PreviousButtons;  // bit 0 left, 1 right, 2 middle
  int16_t KeyWaiting;                // nonzero when Key holds a keystroke
  uint16_t Key;
};
void SampleInput(InputState* input);
void UpdateMouseEvents(int16_t current, int16_t x, int16_t previousX,
                       int16_t y, int16_t previousY, int16_t buttons,
                       int16_t previousButtons);
void ClearEvents(int16_t current);

// ---- Window actions ------------------------------------------------------------
// Step 3 of DispatchEvents for a form under the mouse; width and height are
// those read at the start of the dispatch. A move or resize drag starts
// only while the left button is really held: the press flag can outlive
// the press (a chord of both buttons), and a drag with no button down
// would follow the mouse until the next press.
void WindowActions(int16_t form, int16_t x, int16_t y, int16_t width,
                   int16_t height);
void SetWindowState(int16_t form, int16_t state);

// ---- Drawing pass ----------------------------------------------------------------
void DrawAll();
void DrawTree(int16_t id);
// Whether DrawAll would change anything now, found without drawing or
// changing anything: an element it would reach with `Drawn` 0, or a control
// it would place or show anew. When true, `area` holds the bounds of the
// clip windows of the forms concerned (left, top, right, bottom; right and
// bottom exclusive, not cut to the screen): DrawAll paints nowhere else.
// A main loop that finds nothing pending can leave out DrawAll and the
// cursor's hide and show around it, and the screen stays the same.
bool DrawAllPending(int16_t area[4]);

// ---- Dispatch ----------------------------------------------------------------------
void DispatchEvents(int16_t current, int16_t x, int16_t y);
