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
// - Nothing allocates. Nothing reports an error to the program; a host
//   debug build (no NDEBUG) names each misuse in one line on stderr
//   through DebugReport (pc/platform.h): a full element table or stacking
//   list, a record registered twice or not zeroed, an unknown kind, a
//   parent that is no live element, a control created before any form,
//   drawing while the software cursor is shown, hiding or removing the
//   desktop, hiding, showing, removing or captioning an id that names no
//   live element. Each names the element it concerns (id, kind and
//   caption, or the record's address before it has an id). Release builds and DOS carry none of these checks.
// - The demo needs only forms, buttons, frames, check boxes and option
//   boxes driven by the mouse. Labels, text boxes, hiding and removing,
//   the keyboard and double-clicks are for programs of one's own; the
//   keyboard and double-clicks stay off until the program switches them
//   on, and each sits in functions of its own that a program which does
//   not call them never links.
#pragma once

#include <stddef.h>
#include <stdint.h>

// ---- The Element record ----------------------------------------------------
// Offsets are part of the interface: they are the property identifiers.
// The program owns its records, and each must be all zeros when it is
// created with: a static record is; one on the heap or reused after
// RemoveElement must be zeroed first (Element record = {}).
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

// Property identifiers: the byte offset of each field of Element, for
// GetProperty / SetProperty (GetPropertyLong / SetPropertyLong for the four
// colours).
///@{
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
///@}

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
// A form (1) is a window on the desktop; 2-7 are the kinds of control that
// CreateControl makes.
///@{
constexpr int16_t KindForm = 1;
constexpr int16_t KindButton = 2;
constexpr int16_t KindFrame = 3;
constexpr int16_t KindCheck = 4;
constexpr int16_t KindOptionBox = 5;
// A caption on a plain background: unlike a frame without border it paints
// the whole of its rectangle, so a new caption leaves nothing of the old.
constexpr int16_t KindLabel = 6;
// A one-line field whose caption is its text (see "Keyboard" below).
constexpr int16_t KindTextBox = 7;
///@}

// A menu bar with pull-down menus (gui/menu.h, CreateMenuBar).
constexpr int16_t KindMenuBar = 12;

// ---- Kinds on a track (opt-in, each linked by its creator) ------------------
// Scroll bars, sliders and progress bars show a value of a range along a
// track. Each keeps its range in a RangeRecord that the program owns (zeroed
// or static, like the element record, and living as long as the element),
// and its value in the element's Value.
///@{
// Arrow boxes at both ends, a track between them and a thumb sized by the
// page: the arrows step by one (held, they repeat), a press on the track
// pages towards it (held, it repeats), the thumb drags; with the keyboard
// on the arrow keys step, PgUp/PgDn page, Home/End go to the ends. Change
// is raised when the value moves.
constexpr int16_t KindScrollBar = 8;
// A groove and a thumb of fixed size standing for the value: the thumb
// drags, a press on the groove pages towards it (held, it repeats), keys
// as on a scroll bar. Change is raised when the value moves.
constexpr int16_t KindSlider = 9;
// A sunken track filled from its start (the left, or the bottom when
// vertical) in ColorTitle as far as the value goes through the range. No
// reaction of its own; Tab passes it by.
constexpr int16_t KindProgressBar = 10;
///@}

// The range of a kind on a track: its values run from Minimum to Maximum,
// Page is how much of it one view shows (it sizes a scroll bar's thumb and
// is the step of a page), Vertical lays it top to bottom:
// `static RangeRecord volume = {0, 100, 10, 0};`. The last three fields are
// the toolkit's.
struct RangeRecord {
  int16_t Minimum;   // the first value
  int16_t Maximum;   // the last value
  int16_t Page;      // how much one view shows, the step of a page
  int16_t Vertical;  // nonzero: laid top to bottom
  // The toolkit's, left out of a program's initialiser.
  int16_t Part = 0;      // the part the left button holds
  int16_t Grip = 0;      // where the press took the thumb
  int32_t RepeatAt = 0;  // the time of a held part's next repeat
};
// A scroll bar in parent, vertical (nonzero) or horizontal, its range and
// value taken from bar (set them before, or with SetRange and
// SetRangeValue after). The arrow boxes are as thick as the bar.
void CreateScrollBar(Element* record, RangeRecord* bar, int16_t parent,
                     int16_t visible, int16_t left, int16_t top, int16_t width,
                     int16_t height);
// A slider and a progress bar, made as CreateScrollBar makes a scroll bar.
///@{
void CreateSlider(Element* record, RangeRecord* slider, int16_t parent,
                  int16_t visible, int16_t left, int16_t top, int16_t width,
                  int16_t height);
void CreateProgressBar(Element* record, RangeRecord* bar, int16_t parent,
                       int16_t visible, int16_t left, int16_t top, int16_t width,
                       int16_t height);
///@}
// The range and page of a kind on a track, its value moved into the range.
// A minimum above the maximum, or a negative page, is named in a debug
// build; the two ends are then swapped, the page taken as 0.
void SetRange(int16_t id, int16_t minimum, int16_t maximum, int16_t page);
// Moves the value of a kind on a track, kept inside its range (a value
// outside it is named in a debug build), and marks it for redraw. Change
// is not raised: the program knows.
void SetRangeValue(int16_t id, int16_t value);

// ---- List box (opt-in, linked by its creator) --------------------------------
// Rows of text given by the program, one of them selected (its index in the
// element's Value, -1 for none), with a vertical scroll bar along the right
// edge when the rows do not fit. A press on a row selects it; the arrow
// keys, PgUp/PgDn, Home/End and a typed first letter (the next row starting
// with it, wrapping round) move the selection and scroll it into view; a
// double-click on a row or Enter activates the selected row. Change is
// raised when the selection moves. Only the list box is redrawn when it
// scrolls, never its form.
constexpr int16_t KindListBox = 11;
// Pixels from the top of one row to the next (the 8 x 16 font).
constexpr int16_t ListRowHeight = 16;
// What a list box's last paint left on the screen (the toolkit's): when
// only the list scrolled or moved its selection since, its repaint draws
// only the glyph cells whose character changed at each row position (or,
// with another font, moves the rows still in view on the screen and
// paints the others).
struct ListShown {
  // The first row shown, the selection, whether the list had the focus
  // and how many rows it had.
  ///@{
  int16_t Top, Selected, Focused, Count;
  ///@}
  // Where the list lay: AbsLeft, AbsTop, Width and Height.
  ///@{
  int16_t Left, TopEdge, Width, Height;
  ///@}
  // Whether the last row of text drawn was the selection (in its colours).
  int16_t SelectionLast;
  // Where the scroll bar's thumb was drawn: its first pixel row and length.
  ///@{
  int16_t ThumbStart, ThumbLength;
  ///@}
};
// The rows and state of a list box, in a record the program owns (zeroed or
// static, living as long as the element). The rows come either from Items,
// an array of Count texts, or, when Items is null, from ItemText, asked for
// each row as it is drawn: a list of 10,000 rows then costs no memory
// beyond the program's own. Top, Bar, Shown and Marker are the toolkit's.
// The toolkit takes a row's text to stay what it was when drawn: a program
// that changes texts (without SetListCount) calls MarkForRedraw on the list.
struct ListRecord {
  const char* const* Items;              // Count texts, or null for ItemText
  const char* (*ItemText)(int16_t row);  // the text of row 0..Count-1
  int16_t Count;                         // how many rows
  int16_t Top;        // the toolkit's: the first row shown
  int16_t Activated;  // FlagOn after a double-click or Enter; the program lowers it
  RangeRecord Bar;    // the toolkit's: the scroll bar's range (its value is Top)
  ListShown Shown;    // the toolkit's: what the last paint showed
  // The toolkit's: a hidden control inside the list (it takes an element
  // id). A repaint asked for from outside the list (MarkForRedraw of it or
  // of anything holding it) clears its Drawn too, so the list can tell such
  // a repaint from its own scrolling.
  Element Marker;
};
// A list box in parent, its rows taken from list (set Items or ItemText
// and Count before), no row selected; it takes two element ids (the list
// and its marker). Double-clicks are switched on
// (EnableDoubleClicks) if they were off, so that a double-click activates.
void CreateListBox(Element* record, ListRecord* list, int16_t parent, int16_t visible,
                   int16_t left, int16_t top, int16_t width, int16_t height);
// Selects row (-1 for none) and scrolls it into view, without Change. A row
// outside 0..Count-1 is named in a debug build (so is any row of a list
// with no rows) and the nearest row is taken.
void SetListSelection(int16_t id, int16_t row);
// Tells the list that its rows changed: now count of them (a negative
// count is named and taken as 0). The selection and the first row shown
// are kept inside the new rows; the list is redrawn.
void SetListCount(int16_t id, int16_t count);

// ---- Text view (opt-in, linked by its creator) --------------------------------
// Read-only lines of text given by the program, in a sunken box with a
// vertical scroll bar when the lines do not fit and a horizontal one when
// the widest does not. The element's Value is the first line shown. With
// the keyboard on and the focus on it, Up/Down scroll by a line,
// Left/Right by a column, PgUp/PgDn by a view less one line, Home goes to
// the first line and column, End to the last view; the bars scroll with
// the mouse as scroll bars do. Change is raised when the view scrolls.
// Only the view is redrawn when it scrolls, never its form.
constexpr int16_t KindTextView = 13;
// The lines and state of a text view, in a record the program owns (zeroed
// or static, living as long as the element). The lines come either from
// Lines, an array of Count texts, or, when Lines is null, from LineText,
// asked for each line as it is drawn (and once each by CreateTextView and
// SetTextLines, which measure the widest, unless KnownWidest gives it), so
// a large file can be paged in by the program. A program that knows its
// longest line (one that counted the lines as it read them) sets
// KnownWidest to it and spares that pass over every line; 0 means measure. With Wrap nonzero, a line wider than the view goes on in
// the rows below it, broken after the last space that fits (or at the
// view's edge in a word longer than a row); the view then scrolls by whole
// lines, shows no horizontal bar and always its vertical one, and a line
// longer than the view shows the rows that fit. Widest, Column and the
// bars are the toolkit's.
struct TextViewRecord {
  const char* const* Lines;               // Count texts, or null for LineText
  const char* (*LineText)(int16_t line);  // the text of line 0..Count-1
  int16_t Count;                          // how many lines
  int16_t Wrap;                           // nonzero: long lines wrap
  int16_t KnownWidest;  // the longest line in characters, or 0: measured
  int16_t Widest;   // the toolkit's: the longest line, in characters
  int16_t Column;   // the toolkit's: the first column shown
  RangeRecord Down;    // the toolkit's: the vertical bar (its value is Value)
  RangeRecord Across;  // the toolkit's: the horizontal bar (its value is Column)
};
// A text view in parent, its lines taken from view (set Lines or LineText,
// Count and Wrap before), showing the first line from its first column.
// Lines but neither Lines nor LineText, or a negative count, are named in
// a debug build (drawn blank, taken as 0).
void CreateTextView(Element* record, TextViewRecord* view, int16_t parent,
                    int16_t visible, int16_t left, int16_t top, int16_t width,
                    int16_t height);
// Tells the view that its lines changed: now count of them (a negative
// count is named and taken as 0). The widest is measured again, the view
// kept inside the new lines and redrawn.
void SetTextLines(int16_t id, int16_t count);

// ---- Drop-down list (opt-in, linked by its creator) ---------------------------
// A sunken field showing the chosen entry (its index in the element's
// Value, -1 for none) and a button at its right end. A press on it, or
// with the keyboard on Enter, Space, F4 or Alt+Down on the focused field,
// drops the list of entries below the field (above it when the screen has
// no room below); the list runs a loop of its own until a release or Enter
// on an entry chooses it, or Esc or a press elsewhere closes it, and puts
// back what it covered pixel for pixel (from extended memory). Up, Down,
// Home and End on the closed field change the choice directly. Change is
// raised when the choice moves.
constexpr int16_t KindDropDown = 14;
// The entries and state of a drop-down list, in a record the program owns
// (zeroed or static, living as long as the element): Items, an array of
// Count texts, or, when Items is null, ItemText asked for each entry shown.
// DropRows is the most rows the dropped list shows (0 for 8); past them it
// scrolls, with a scroll bar. The fields after DropRows are the toolkit's.
struct DropDownRecord {
  const char* const* Items;               // Count texts, or null for ItemText
  const char* (*ItemText)(int16_t entry);  // the text of entry 0..Count-1
  int16_t Count;                           // how many entries
  int16_t DropRows;                        // the most rows dropped, 0 for 8
  int16_t Open;        // the toolkit's: nonzero while the list is dropped
  int16_t Top;         // the toolkit's: the first entry the list shows
  int16_t Highlight;   // the toolkit's: the entry lit in the list
  // The toolkit's: where the dropped list lies on the screen.
  ///@{
  int16_t DropX1, DropY1, DropX2, DropY2;
  ///@}
  uint16_t SavedArea;  // the toolkit's: the extended-memory block of what it covers
  RangeRecord Bar;     // the toolkit's: the list's scroll bar
};
// A drop-down list in parent, its entries taken from list (set Items or
// ItemText and Count before), none chosen. Entries but neither Items nor
// ItemText, or a negative count, are named in a debug build.
void CreateDropDown(Element* record, DropDownRecord* list, int16_t parent,
                    int16_t visible, int16_t left, int16_t top, int16_t width,
                    int16_t height);
// Chooses entry (-1 for none) without Change; an entry outside
// 0..Count-1 is named in a debug build and the nearest taken.
void SetDropDownChoice(int16_t id, int16_t entry);

// Style bits (`Style`); bit 1 means one thing on forms, another on controls.
constexpr int16_t StyleNoClose = 1;   // form: no close box
constexpr int16_t StyleCentre = 1;    // control: caption centred
constexpr int16_t StyleDefault = 2;   // button: Enter on its form presses it
constexpr int16_t StyleNoBorder = 4;  // frame, check, option: no 3-D box
constexpr int16_t StyleNoMin = 8;    // form: no minimise box
constexpr int16_t StyleNoMax = 16;   // form: no maximise or restore box
constexpr int16_t StyleNoMove = 32;  // form: the title bar does not drag it
constexpr int16_t StyleNoSize = 64;  // form: no size grip

// `WindowState` values.
// A form is normal (its own rectangle), minimised (a title bar in its slot
// on the bottom row) or maximised (the desktop's work area); SetWindowState
// moves it between them.
///@{
constexpr int16_t WindowNormal = 0;
constexpr int16_t WindowMinimized = 1;
constexpr int16_t WindowMaximized = 2;
///@}

// Truth values stored in records.
// A raised event flag reads FlagOn, a lowered one FlagOff; so does the
// Value of a check box or option box.
///@{
constexpr int16_t FlagOn = -1;
constexpr int16_t FlagOff = 0;
///@}

// The desktop form is always element 1.
constexpr int16_t DesktopId = 1;

// ---- Element table and captions -------------------------------------------
constexpr int16_t MaxElements = 100;  // ids 1-100; row 0 is never handed out

// One row of the element table: the record registered under the row's id
// and whether the row is taken.
struct ElementTableRow {
  Element* Record;  // the program's record, null in a free row
  int16_t Used;  // 0 free, 1 used
};
// The element table, indexed by id. Row 0 belongs to no element and no
// accessor reads it: a registration that finds the table full lands there.
extern ElementTableRow ElementTable[MaxElements + 1];
// Whether HighestElementId is kept: on the host, where a pass is measured
// against a frame's memset; the DOS build looks at every row, for its code
// size.
#if defined(PLATFORM_DOS)
constexpr bool TracksHighestElementId = false;
#else
constexpr bool TracksHighestElementId = true;
#endif
// The highest id registered since the last ResetElements (0 for none, and
// always 0 where TracksHighestElementId is false): the rows above it are
// free, and the drawing pass's look at the table stops there.
extern int16_t HighestElementId;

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
// The captions, one NUL-terminated slot per id 0-100 (slot 0 belongs to no
// element and stays empty), read and written through GetCaption /
// SetCaption.
extern char Captions[MaxElements + 1][CaptionMaxLength + 1];

// The smallest id 1-100 whose row is free, or 0 when the table is full.
int16_t FirstFreeId();
// Enters record in the table under FirstFreeId and writes that id into its
// Id field; with the table full the id is 0 and the element inert. A null
// record is ignored. CreateForm and CreateControl do this themselves.
void RegisterElement(Element* record);

// The property at byte offset `property` (a Prop constant) of element id:
// the Get functions return it, the Set functions store value; the plain
// pair reads and writes 16 bits, the Long pair 32 (the colours). Id 0, an
// id of no registered element and a property not wholly inside the record
// read 0, and writes to them change nothing.
///@{
int16_t GetProperty(int16_t id, int16_t property);
void SetProperty(int16_t id, int16_t property, int16_t value);
int32_t GetPropertyLong(int16_t id, int16_t property);
void SetPropertyLong(int16_t id, int16_t property, int32_t value);
///@}
// Left, Top, Width and Height of an element in one call.
void SetGeometry(int16_t id, int16_t left, int16_t top, int16_t width, int16_t height);

// The caption of an id as a NUL-terminated byte string; an id that names no
// live element reads empty. Never null.
const char* GetCaption(int16_t id);
// Copies at most CaptionMaxLength bytes of caption (null reads as empty)
// for a live element; for any other id it stores nothing (and a debug
// build reports it).
void SetCaption(int16_t id, const char* caption);

// ---- Toolkit globals ---------------------------------------------------------
// Their values at program start: the store's initialisers, ResetElements and
// the demo's start-up all take them from here.
///@{
constexpr int16_t DefaultTitleHeight = 20;
constexpr int16_t DefaultScreenWidth = 800;
constexpr int16_t DefaultScreenHeight = 600;
constexpr int32_t DefaultColorFace = 0x808080;    // faces and backgrounds
constexpr int32_t DefaultColorLight = 0xFFFFFF;   // lit bevel edges
constexpr int32_t DefaultColorShadow = 0x3C3C3C;  // shaded bevel edges
constexpr int32_t DefaultColorTitle = 0x0000FF;   // title bar of the active form
///@}

extern int16_t TitleHeight;   // T, title bar height in pixels
extern int16_t ScreenWidth;   // W, screen width in pixels (StartScreen)
extern int16_t ScreenHeight;  // H, screen height in pixels (StartScreen)
// The colours of the look: faces and backgrounds, lit and shaded bevel
// edges, the title bar of the form with the focus. New forms and controls
// take the first three when they are created.
///@{
extern int32_t ColorFace;
extern int32_t ColorLight;
extern int32_t ColorShadow;
extern int32_t ColorTitle;
///@}
extern int16_t FocusId;       // element with the focus, 0 none
extern int16_t ActiveForm;    // form most recently brought to front, 0 none

// Stacking list of form ids, bottom (index 0, the desktop) to top; the
// occupied entries come first, 0 marks the free ones.
///@{
constexpr int16_t StackingSize = 51;
extern int16_t StackingList[StackingSize];
///@}

// Gives TitleHeight and the four colours their defaults above (the screen
// size is left as it is).
void SetToolkitDefaults();

// Puts the element table, the captions, the stacking list and every toolkit
// global (the keyboard and double-click switches and the looks of labels
// and text boxes included) back to their values at program start (no
// element registered, the defaults above). The records the table pointed at are not touched. A
// program never needs it: it is for running the toolkit again in one process.
void ResetElements();

// ---- Creation, hierarchy, stacking ------------------------------------------
// The first form created (id 1) becomes the desktop: it takes the whole
// screen, whatever the geometry passed. Records must be zeroed (statics
// are, `Element{}` is) and registered once; kinds for CreateControl are
// 2-7, under a live parent (a form or a control), after the desktop.
// CreateForm registers record as a form on the desktop, at (left, top) on
// the screen, width x height, Visible as given, with its caption and the
// colours of the moment, on top of the stacking list (not yet active).
void CreateForm(Element* record, int16_t visible, int16_t left, int16_t top,
                int16_t width, int16_t height, const char* caption);
// Registers record as a control of `kind` inside `parent`, at (left, top)
// from the parent's client origin, width x height, Visible as given, with
// its caption; buttons stand raised in the colours of the moment, other
// kinds sunk. A parent outside 1-100 is stored as 0.
void CreateControl(Element* record, int16_t parent, int16_t kind,
                   int16_t visible, int16_t left, int16_t top, int16_t width,
                   int16_t height, const char* caption);
// A label (KindLabel) and a text box (KindTextBox, its text the caption):
// CreateControl with the kind, after entering the kind in the table of
// kinds (gui/kinds.h), which links its look and reactions. A program that
// makes these kinds with CreateControl alone sees them drawn only once
// their creator has run.
///@{
void CreateLabel(Element* record, int16_t parent, int16_t visible,
                 int16_t left, int16_t top, int16_t width, int16_t height,
                 const char* caption);
void CreateTextBox(Element* record, int16_t parent, int16_t visible,
                   int16_t left, int16_t top, int16_t width, int16_t height,
                   const char* text);
///@}
// The form holding id (id itself for a form), within 10 steps up; else 0.
int16_t FormOf(int16_t id);

// The inside of a form as it is now (after moves, resizes, maximising), in
// screen pixels: Left and Top are the first column and row that its frame
// and title bar leave free (the form's Left + 1 and Top + TitleHeight + 1),
// Width and Height count the columns and rows from there to its frame
// (Width - 1 and Height - TitleHeight - 1 of the form, never below 0), so
// the last column is Left + Width - 1 (the size grip of a form that has one
// lies in the area's lower right corner). Controls are placed from one column
// further right and one row higher (the form's Left + 2, Top +
// TitleHeight): a control at (x, y) in the form has its corner at (Left +
// 1 + x, Top - 1 + y). All 0 for an id that is no form.
struct ClientArea {
  // The first column and row, then the count of columns and rows.
  ///@{
  int16_t Left, Top, Width, Height;
  ///@}
};
// The client area of `form` as described above.
ClientArea FormClientArea(int16_t form);
// Clears `Drawn` on id and all its descendants.
void MarkForRedraw(int16_t id);
// Moves a listed form to the top of the stacking list; others are ignored.
void BringToFront(int16_t form);

// ---- Hiding, showing, removing -----------------------------------------------
// HideElement takes a form or control and everything inside it off the
// screen and out of hit testing (Visible and Shown 0 down the tree) and
// repaints the whole screen, so what lay under it shows again. ShowElement
// sets Visible (and Shown, inside a showing container) back and repaints:
// the element comes back at its place in the stacking order and its
// visible controls with it. RemoveElement takes an element and all its
// descendants out of the element table (their ids are free for the next
// creation and their Id fields read 0), the stacking list and the
// captions, and repaints. Hiding or removing what holds the focus moves
// focus and activation as a press on what is left below would: off a
// control to its form; off the active form to the top-most visible form
// below it (or, when none is left, the focus to the desktop and no form
// active). After RemoveElement the toolkit never reads the records again:
// the program may free them, and must zero one before creating with it
// again. The desktop is neither hidden nor removed.
void HideElement(int16_t id);
// Makes id and what it holds visible again and repaints (see HideElement).
void ShowElement(int16_t id);
// Takes id and all its descendants out of the table, the stacking list and
// the captions, and repaints (see HideElement).
void RemoveElement(int16_t id);

// ---- Hit testing, focus and activation --------------------------------------
// Whether id covers its rectangle at all: a registered element of a kind
// in the table of kinds (form, button, frame, check, option box, and every
// other kind once its creator has run) and neither Width nor Height
// negative. What does not is neither drawn nor hit, and
// neither are the controls inside it, so that drawing and hit testing
// always agree.
bool OccupiesArea(int16_t id);
// Deepest visible element that (x, y) hits, or 0: a form, and the
// toolkit's controls, strictly inside their rectangles; other kinds where
// their entry says. A minimised form is hit as a whole: its controls are
// not drawn.
int16_t HitTest(int16_t x, int16_t y);
// HitTest below one container: the deepest shown control strictly inside
// which (x, y) lies (the highest id among overlapping siblings), container
// itself when none is hit, 0 when container covers no area.
int16_t HitChildren(int16_t container, int16_t x, int16_t y);
// The first two steps of DispatchEvents.
// FocusAndActivate: a press (LMDown) on current, which lacks the focus,
// gives it the focus and brings its form, unless that is the desktop, to
// the front as the active form. LostFocus and GotFocus are raised on the
// controls that lose and take the focus and on the forms that lose and
// take activation.
void FocusAndActivate(int16_t current);
// The focus and activation from code, as a press would move them with the
// same flags: SetFocus gives id (a form or a control, Visible in Visible
// containers, drawn yet or not) the
// focus and activates its form (brought to the front, its title bar in the
// active colour); ActivateForm does that for a visible form, leaving the
// focus where it is when it is already inside the form. Anything else is
// ignored. The flags are the program's to read until the next ClearEvents.
///@{
void SetFocus(int16_t id);
void ActivateForm(int16_t form);
///@}
// The left button held (LMHold) over anything but the focused control
// takes the focus off that control (FocusId 0), so the release there is no
// click.
void DropFocus(int16_t current);

// ---- Input sampling and event flags -----------------------------------------
// One sample of the mouse and the keyboard, with the mouse of the sample
// before: what SampleInput fills and UpdateMouseEvents compares.
struct InputState {
  // The mouse column now and at the sample before.
  ///@{
  int16_t X, PreviousX;
  ///@}
  // The mouse row now and at the sample before.
  ///@{
  int16_t Y, PreviousY;
  ///@}
  // The buttons down now and at the sample before: bit 0 left, 1 right,
  // 2 middle.
  ///@{
  int16_t Buttons, PreviousButtons;  // bit 0 left, 1 right, 2 middle
  ///@}
  int16_t KeyWaiting;                // nonzero when Key holds a keystroke
  uint16_t Key;                      // BIOS keystroke: scan code << 8 | ASCII
};
// Takes one sample into input: the cursor follows the pointer (MoveCursor),
// the current values become the Previous ones, then the mouse position and
// buttons and one waiting keystroke are read.
// Also copies the keystroke of the sample (0 for none) to LastKey.
void SampleInput(InputState* input);
// Sets the event flags of current, the element under the mouse, from one
// sample: MMove when the mouse moved; LMDown / RMDown on a press, LMUp /
// RMUp on a release, with LMClick / RMClick when current has the focus,
// LMHold / RMHold while held. Only no button, left alone and right alone
// count: other pairs leave the button flags as they are. LostFocus,
// GotFocus and Change of current, and LostFocus, GotFocus, CloseClick,
// Maximized and Minimized of the active form, are lowered first. Current 0,
// or no registered element: nothing.
void UpdateMouseEvents(int16_t current, int16_t x, int16_t previousX,
                       int16_t y, int16_t previousY, int16_t buttons,
                       int16_t previousButtons);
// Lowers the event flags of every registered element but current, whose
// flags are this sample's: LMDown to GotFocus, on forms also the window
// flags up to Resized. Value is kept.
void ClearEvents(int16_t current);

// ---- Keyboard (opt-in) ---------------------------------------------------------
// The keystroke of the latest SampleInput as the BIOS gives it (scan code
// in the high byte, ASCII in the low byte), 0 when none was waiting. Set
// whether or not the keyboard is switched on.
extern uint16_t LastKey;
// Keystrokes the toolkit acts on. Tab is told by its scan code (a BIOS
// gives Shift+Tab as ASCII 0, scan 0Fh), the others by their ASCII code,
// so that the keypad's Enter counts too.
///@{
constexpr uint16_t KeyTab = 0x0F09;
constexpr uint16_t KeyShiftTab = 0x0F00;
constexpr uint16_t KeyEnter = 0x1C0D;
constexpr uint16_t KeyEscape = 0x011B;
constexpr uint16_t KeyBackspace = 0x0E08;
constexpr uint16_t KeySpace = 0x3920;
///@}

// Off at start and in the demo: KeyPress is never raised. On, each
// DispatchEvents that follows a sample with a keystroke
// - raises KeyPress on the focused element (LastKey holds the code);
// - Tab / Shift+Tab move the focus to the next / previous control of the
//   focus's form (the active form when the focus is on none, else the
//   desktop) in id order, which is creation order, wrapping round; only
//   shown elements of the kinds that take it (buttons, check boxes, option
//   boxes and text boxes among the toolkit's) take it. The focus flags are
//   raised as a press would raise them;
// - Esc raises CloseClick on the active form (with or without a close box:
//   what closing means is the program's);
// - every other key goes to the focused element's kind: Space on a focused
//   button, check box or option box is a click (LMClick on it and, for
//   check and option boxes, the same toggle or selection, Value and Change,
//   as a mouse click), and so is Enter on a button; on a focused text box
//   a printable character (20h-7Eh, 80h-FFh) is appended to the caption
//   while it is shorter than CaptionMaxLength, Backspace removes the last
//   character and Enter raises Change;
// - Enter that the focused element does not use clicks (LMClick) the
//   default button of the focus's form (the active form's when the focus
//   is on no form), when it has a shown one.
void EnableKeyboard(bool on);
// Sees every keystroke of the switched-on keyboard first, before KeyPress
// and the focus: true when it used the key, which then goes no further.
// Set by the creators of kinds whose keys work wherever the focus is (the
// menu bar's F10 and Alt+letter); null for none.
extern bool (*KeyHook)(uint16_t key);
// Makes button the default button of form: the one Enter presses (see
// EnableKeyboard), marked by StyleDefault in its Style; button 0 leaves
// the form without one. A button of another form, or a form that is none,
// changes nothing.
void SetDefaultButton(int16_t form, int16_t button);
// The form's default button, 0 for none.
int16_t DefaultButton(int16_t form);

// ---- Double-clicks (opt-in) ------------------------------------------------------
// Off at start and in the demo. On, a click (LMClick or RMClick) that
// follows a click of the same button on the same element within
// DoubleClickTime hundredths of a second (as the platform's clock and date
// read them, so the interval runs on across midnight and two clicks a day
// apart are not one) and within DoubleClickDistance pixels across and down
// of it also raises LMDblClick or RMDblClick; the click after a
// double-click starts afresh.

// The limits of a double-click at start.
///@{
constexpr int16_t DefaultDoubleClickTime = 50;  // 0.5 s
constexpr int16_t DefaultDoubleClickDistance = 4;  // pixels across and down
///@}
// The limits a double-click keeps, in hundredths of a second and in pixels
// across and down; a program may change them at any time.
///@{
extern int16_t DoubleClickTime;
extern int16_t DoubleClickDistance;
///@}
// Switches double-clicks on or off (off at start): while on, a click that
// follows a click of the same button on the same element within
// DoubleClickTime and DoubleClickDistance also raises LMDblClick or
// RMDblClick. Either way the click remembered so far is forgotten.
void EnableDoubleClicks(bool on);

// The switches' state, for the toolkit's own use: null while off. The
// pointers keep the code of both features out of programs that never
// switch them on.
///@{
extern void (*KeyboardReaction)(int16_t current, int16_t x, int16_t y);
extern void (*DoubleClickReaction)(int16_t current, int16_t x, int16_t y,
                                   int16_t from, int16_t to);
///@}
// The last single click, which a double-click must follow.
struct ClickMemory {
  // The element clicked (0 for none), the button (1 left, 2 right) and the
  // mouse position of the click.
  ///@{
  int16_t Id, Button, X, Y;
  ///@}
  int32_t Time;  // hundredths of a second since midnight
  int16_t Day;   // days since 1 January 1980
};
// Zeroed when double-clicks are switched, after each double-click and when
// its element is removed.
extern ClickMemory LastClick;

// ---- Window actions ------------------------------------------------------------
// Step 3 of DispatchEvents for a form under the mouse; width and height are
// those read at the start of the dispatch. A move or resize drag starts
// only while the left button is really held: the press flag can outlive
// the press (a chord of both buttons), and a drag with no button down
// would follow the mouse until the next press.
void WindowActions(int16_t form, int16_t x, int16_t y, int16_t width,
                   int16_t height);
// Puts form into `state` as the title-bar boxes do, without their flags:
// maximising fills the desktop's work area and minimising moves the form
// to its slot on the bottom row, both after saving the rectangle that
// WindowNormal brings back; the whole screen is then marked for redraw.
// The desktop, non-forms and other changes (minimised to maximised, a
// state to itself) change nothing.
void SetWindowState(int16_t form, int16_t state);

// ---- Drawing pass ----------------------------------------------------------------
// Paints what is marked for redraw (Drawn 0): every form in stacking order,
// bottom to top, with its controls (DrawTree), each form clipped to its
// own rectangle and the clip window put back to the whole screen after it.
// The caller hides the cursor first.
void DrawAll();
// DrawElement on id, then, unless id covers no area or is a minimised
// form, on each control inside it: a control is placed (AbsLeft, AbsTop)
// from its container's client origin, and a Visible one inside a shown
// container is Shown. Forms inside are left to their own turn.
void DrawTree(int16_t id);
// Whether DrawAll would change anything now, found without drawing or
// changing anything: an element it would reach with `Drawn` 0, or a control
// it would place or show anew. When true, `area` holds the bounds of the
// clip windows of the forms concerned (left, top, right, bottom; right and
// bottom exclusive, not cut to the screen): DrawAll paints nowhere else.
// A main loop that finds nothing pending can leave out DrawAll and the
// cursor's hide and show around it, and the screen stays the same.
bool DrawAllPending(int16_t area[4]);
// The drawing of a main loop's pass, with the cursor handled: nothing when
// the cursor is up and nothing is pending; with the cursor not up yet (or
// its picture stale), HideCursor, DrawAll and ShowCursor; otherwise DrawAll,
// with the cursor hidden around it only when the area DrawAllPending gives
// meets the cursor's box or an element of a kind that draws beyond its
// form exists (the cursor is then never drawn over and leaves no trail),
// and the cursor brought to the driver's position after it. The screen
// ends as after HideCursor, DrawAll and ShowCursor.
void DrawPending();

// ---- Dispatch ----------------------------------------------------------------------
// The toolkit's reactions to one sample on current, the element under the
// mouse at (x, y): FocusAndActivate and DropFocus, then the mouse reaction
// of current's kind (gui/kinds.h: WindowActions on a form, the pressed
// look of a button of the active form, the toggle of a clicked check box
// of the active form, the selection of a clicked option box, ...), and the
// keyboard when it is switched on. Apart from a drag's outline
// nothing is drawn: what changes is marked for redraw.
void DispatchEvents(int16_t current, int16_t x, int16_t y);
// The InputState the latest RunPass sampled into (null before the first):
// a loop of the toolkit's own inside a pass, such as an open menu's,
// samples into it too, so that the program's next pass compares with the
// mouse as that loop left it.
extern InputState* PassInput;
// One pass of a program's main loop, the usual order in one call:
// ClearEvents of the pass before (so its flags stay readable until this
// call), then DrawWhatIsDue: only when something is pending (or the
// cursor is not up yet) DrawAll, with HideCursor and ShowCursor around it
// only where the drawing may meet the cursor, so that a quiet pass, or one
// drawing away from the pointer, leaves the cursor alone and it does not
// flicker; then SampleInput into input, HitTest, UpdateMouseEvents and DispatchEvents.
// Returns the element under the mouse, which the program reads the flags
// of with the others. Around DispatchEvents it queues the title bars that
// the focus's move changes (QueueTitleBars), and draws them after DrawAll
// in the next pass: its screens are those of a full repaint of the same
// state, where the plain order can keep a title bar in its old colour.
int16_t RunPass(InputState* input);
// The drawing step of RunPass and of RunModal's loop: when a title bar is
// due, HideCursor, DrawAll, DrawTitleBars and ShowCursor; otherwise
// DrawPending.
void DrawWhatIsDue();
// Title bars that follow the focus. The form of the focus (FormOf(FocusId))
// draws its title bar in ColorTitle, but a press marks only the forms it
// activates and deactivates: a press on the desktop or on one of its
// controls (the focus to the desktop, no form activated), the held button
// off the focused control (the focus to nothing) or Tab from nothing (back
// to the active form) leave title bars in their old colour. QueueTitleBars
// takes the form of the focus from before such a change and queues the
// title bars of it and of the form of the focus now, when they differ;
// DrawTitleBars, after a DrawAll and with the cursor hidden, draws each
// queued title bar again, with what the forms above it cover of it, and
// nothing else, so that a program's own drawing on its forms stays.
// RunPass, RunModal, SetFocus and ActivateForm queue them; a program that
// runs DispatchEvents itself can too. ForgetTitleBars drops the queue.
///@{
void QueueTitleBars(int16_t before);
bool TitleBarsDue();
void DrawTitleBars();
void ForgetTitleBars();
///@}
// The element RunPass returned last (0 before the first pass): the one its
// next ClearEvents leaves alone.
extern int16_t PassCurrent;

// What a click does to a check box (toggle Value, raise Change) and to an
// option box (set it, clear the others of its container, raise Change).
///@{
void ToggleCheck(int16_t check);
void SelectOption(int16_t option);
///@}
