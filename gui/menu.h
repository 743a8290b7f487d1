// Menu bars with pull-down menus (KindMenuBar, opt-in).
//
// Contract.
// - A menu bar is a control along the top of a form's client area (the
//   desktop's too), as wide as the form at its creation (a program that
//   resizes the form sets the bar's Width), MenuBarHeight pixels high, in the
//   bevel look: a raised strip with the menus' titles, each with its first
//   letter underlined (Alt and that letter open it). Its menus and their
//   entries are the program's records (MenuBar, Menu, MenuEntry), found
//   through KindData; the program may change an entry's Flags (check marks,
//   disabled) at any time while no menu is open.
// - Opening a menu: a press on its title, or, with the keyboard on, F10
//   (the first menu) or Alt+letter (the menu whose title starts with the
//   letter), for the bar of the active form or else the desktop's. The
//   open menu then runs a loop of its own until it closes: the mouse
//   highlights the entry under it and moving across the bar opens the menu
//   under the mouse; a release on an enabled entry chooses it (so press,
//   drag and release chooses in one gesture; a click on a title leaves the
//   menu open for a click on an entry). Up and Down move the highlight
//   over the entries (separators are skipped), Left and Right open the
//   neighbouring menu, Enter chooses the highlighted entry, Esc or a press
//   outside the bar and the menu closes it with no choice. Disabled entries
//   are highlighted but never chosen.
// - A choice sets the bar's Value and its record's Chosen to the entry's
//   Code; MenuChoice(bar) gives that Code once, in the first call after
//   the choice (the pass that made it, when the program asks every pass),
//   and 0 until the next choice. An entry is never toggled by the toolkit:
//   a check mark is the program's to set or clear.
// - What an open menu covers is saved to extended memory when it opens and
//   put back pixel for pixel when it closes, so nothing below is repainted.
//   Without room in extended memory the screen is marked for a repaint
//   instead. Nothing may draw under an open menu: the menu's loop runs no
//   program code until it closes.
// - Misuse is named in a debug build and otherwise harmless: a bar with no
//   menus, a menu with no entries (drawn as an empty box), a bar under
//   something that is no form (laid out as if on its form).
#pragma once

#include <stdint.h>

#include "gui/elements.h"

// The height of a bar, and of one entry of a pull-down menu.
///@{
constexpr int16_t MenuBarHeight = 20;
constexpr int16_t MenuEntryHeight = 18;
///@}

// MenuEntry Flags.
///@{
constexpr uint8_t MenuSeparator = 1;  // a line between groups; Text unused
constexpr uint8_t MenuDisabled = 2;   // drawn grey, never chosen
constexpr uint8_t MenuChecked = 4;    // a check mark before the text
///@}

// One entry of a menu, the program's: its text, the code a choice of it
// reports (nonzero, so that 0 means no choice) and its flags.
struct MenuEntry {
  const char* Text;
  int16_t Code;
  uint8_t Flags;
};

// One pull-down menu: the title on the bar and its entries.
struct Menu {
  const char* Title;
  MenuEntry* Entries;
  int16_t Count;
};

// The bar's own record, the program's (zeroed before CreateMenuBar): its
// menus, set by the program, then the toolkit's state, which the program
// reads only.
struct MenuBar {
  Menu* Menus;
  int16_t Count;
  int16_t Open;       // the open menu, 1-based; 0 none
  int16_t Highlight;  // the highlighted entry of the open menu, 1-based; 0 none
  int16_t Chosen;     // Code of the last entry chosen; 0 none yet
  int16_t Unread;     // 1 from a choice to the MenuChoice that takes it
  // The open menu's rectangle on the screen, both corners included.
  int16_t DropX1, DropY1, DropX2, DropY2;
  uint16_t SavedArea;  // the extended-memory block holding what it covers
};

// Makes record a menu bar of parent (a form or the desktop) showing bar's
// menus, along the top of parent's client area, visible.
void CreateMenuBar(Element* record, MenuBar* bar, int16_t parent);
// The Code of the entry chosen on bar since the last call, 0 for none.
int16_t MenuChoice(int16_t bar);
