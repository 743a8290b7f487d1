// The table of element kinds: for each kind, its look, where it is hit,
// whether Tab gives it the focus, and its reactions to the mouse and to
// keys. The drawing pass, the hit test, the focus moves, the keyboard and
// DispatchEvents find everything they do with an element here, by its Kind.
//
// Contract.
// - Each kind lives in one file of its own (gui/kinds/), which defines its
//   KindEntry. The five kinds every program has (form, button, frame, check
//   box, option box) stand in the table from the start; every other kind is
//   entered by its creator (CreateLabel, CreateTextBox, ...) through
//   RegisterKind, so a program links only the kinds it creates. A kind
//   outside the table is unknown: never drawn, never hit, and nothing
//   inside its elements is either.
// - A kind's own data (items, ranges, positions) lives in a record of the
//   kind's own that the program owns, like the element record; its creator
//   hands it to SetKindData and the kind's functions find it again with
//   KindData(id). The toolkit never reads it and forgets it when the
//   element is removed.
// - Adding a kind: a file in gui/kinds/ with its KindEntry and creator, the
//   constant in gui/elements.h, the creator's declaration, and its tests
//   (docs/guide.md, "Adding a kind").
#pragma once

#include <stdint.h>

#include "gui/elements.h"

// Everything the look of an element reads, taken once by DrawElement.
struct ElementLook {
  // The element's id and the properties of the same names.
  ///@{
  int16_t id, kind, visible, shown, style, lmDown, value, windowState;
  ///@}
  // The element's rectangle on the screen, both corners included: a form's
  // from Left and Top, a control's from where the layout put it.
  ///@{
  int16_t x1, y1, x2, y2;
  ///@}
  // Its four colours.
  ///@{
  int32_t foreColor, backColor, topLeftColor, bottomRightColor;
  ///@}
  const char* caption;  // its caption, never null
};

// What Flags says of a kind.
///@{
constexpr uint8_t KindTakesFocus = 1;  // Tab and Shift+Tab stop at it when shown
constexpr uint8_t KindSpaceClicks = 2;  // Space on it while focused is a click
constexpr uint8_t KindEnterClicks = 4;  // and so is Enter
// Draw may paint outside the clip window it is given (it sets a wider one,
// as an open drop-down's list or a pull-down menu does): while an element
// of such a kind is to be drawn, DrawPending hides the cursor around the
// drawing.
constexpr uint8_t KindDrawsBeyondForm = 8;
// Draw paints only inside the element's own rectangle (x1, y1 to x2, y2):
// DrawPending then needs the cursor down only where that rectangle meets
// it, not wherever the element's form does.
constexpr uint8_t KindDrawsInBox = 16;
///@}

// One kind's behaviour. Draw and Hit are always set; Mouse and Key may be
// null (no reaction).
struct KindEntry {
  // Paints a showing element (a Visible form, a Shown control), clipped to
  // the current clip window (or to a wider one of its own, with
  // KindDrawsBeyondForm in Flags); DrawElement has checked that it is
  // showing.
  void (*Draw)(const ElementLook& look);
  // Whether (x, y) hits the element (a registered one that covers its
  // area); the hit test goes on inside what is hit.
  bool (*Hit)(int16_t id, int16_t x, int16_t y);
  // The kind's reaction to the flags of the element, the one under the
  // mouse at (x, y), in DispatchEvents. A click by key (KindSpaceClicks,
  // KindEnterClicks) raises LMClick on the focused element and runs this
  // too, so that a key click does what a mouse click does. Null for none.
  void (*Mouse)(int16_t id, int16_t x, int16_t y);
  // The keyboard's reaction to a keystroke on the focused element (once the
  // keyboard is switched on), before the clicks of Flags: true when the
  // kind used the key, so that Enter presses the form's default button
  // only where it is not used. Null uses no key but those of Flags.
  bool (*Key)(int16_t id, uint16_t key);
  uint8_t Flags;  // Kind... bits above
};

// Kinds 0-15 fit the table; 0 is no kind.
constexpr int16_t KindLimit = 16;
// Indexed by Kind; null for a kind no creator has entered.
extern const KindEntry* KindTable[KindLimit];

// Enters entry as the behaviour of kind (1 to KindLimit - 1; others are
// ignored). Creators call it; calling it again changes nothing.
void RegisterKind(int16_t kind, const KindEntry* entry);
// The entry of element id's kind: null for no registered element or an
// unknown kind.
const KindEntry* KindOf(int16_t id);

// The kind's own record of element id (see the contract), null when its
// creator gave none or id names no element.
///@{
void* KindData(int16_t id);
void SetKindData(int16_t id, void* record);
///@}
// The kinds' records, one slot per id; cleared when the element is removed
// and by ResetElements.
extern void* KindRecords[MaxElements + 1];

// The element that holds the mouse (0 for none): a kind whose press starts
// something that follows the mouse until the left button is released (a
// scroll bar's thumb drag, an arrow held for repeats) sets it, and
// DispatchEvents then runs that element's Mouse reaction in place of the
// current element's, wherever the mouse is, until the kind sets it back to
// 0. Removing the element clears it.
extern int16_t MouseHolder;

// The hit rule of the toolkit's own controls: strictly inside the
// rectangle the last layout put them in (AbsLeft, AbsTop, Width, Height),
// so that the outermost rows and columns belong to what lies below.
bool HitsLaidOutRectangle(int16_t id, int16_t x, int16_t y);

// Puts the table back as it is at program start: the five kinds every
// program has, none else; every kind record forgotten. ResetElements calls
// it.
void ResetKinds();

// The kinds of the toolkit (gui/kinds/).
///@{
extern const KindEntry FormKind;
extern const KindEntry ButtonKind;
extern const KindEntry FrameKind;
extern const KindEntry CheckKind;
extern const KindEntry OptionBoxKind;
extern const KindEntry LabelKind;
extern const KindEntry TextBoxKind;
extern const KindEntry ScrollBarKind;
extern const KindEntry SliderKind;
extern const KindEntry ProgressBarKind;
extern const KindEntry ListBoxKind;
extern const KindEntry TextViewKind;
extern const KindEntry DropDownKind;
///@}
