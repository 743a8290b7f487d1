// Menu bars (gui/menu.h): a raised strip of titles; an open menu is a
// raised box below its title, drawn straight onto the screen over whatever
// lies there, which is saved to extended memory first and put back when the
// menu closes. While a menu is open it runs a loop of its own, sampling the
// input on the program's behalf (as the drag of a form does), so that no
// pass of the program can draw under it.
#include "gui/menu.h"

#include "gui/kinds/look.h"
#include "gui/render.h"
#include "mouse/mouse.h"
#include "pc/platform.h"
#include "svga/raster.h"
#include "xms/xms.h"

namespace {

constexpr int16_t BarInset = 4;       // bar edge to the first title
constexpr int16_t TitlePadding = 8;   // each side of a title's text
constexpr int16_t DropEdge = 2;       // bevel and margin of an open menu
constexpr int16_t CheckColumn = 18;   // left of an entry's text
constexpr int16_t DropRightPadding = 16;
constexpr int16_t SeparatorHeight = 8;
constexpr int16_t CheckSize = 10;
constexpr int16_t TextHeight = 16;

constexpr uint8_t AsciiEnter = 0x0D;
constexpr uint8_t AsciiEscape = 0x1B;
constexpr uint8_t ScanF10 = 0x44;
constexpr uint8_t ScanUp = 0x48;
constexpr uint8_t ScanDown = 0x50;
constexpr uint8_t ScanLeft = 0x4B;
constexpr uint8_t ScanRight = 0x4D;
// A BIOS gives Alt+letter as ASCII 0 with the letter's scan code: the
// letters of the three rows of a US keyboard, by scan code from 10h.
constexpr uint8_t FirstLetterScan = 0x10;
const char LetterOfScan[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";

MenuBar* BarRecord(int16_t id) { return static_cast<MenuBar*>(KindData(id)); }

int16_t Length(const char* text) {
  int16_t n = 0;
  if (text)
    while (text[n] != 0) ++n;
  return n;
}

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; }

int16_t TitleWidth(const Menu& menu) {
  return int16_t(Length(menu.Title) * 8 + 2 * TitlePadding);
}

// Left edge of title `index` (0-based) of the bar at `barLeft`.
int16_t TitleLeft(const MenuBar& m, int16_t barLeft, int16_t index) {
  int16_t x = int16_t(barLeft + BarInset);
  for (int16_t i = 0; i < index; ++i) x = int16_t(x + TitleWidth(m.Menus[i]));
  return x;
}

bool IsSeparator(const MenuEntry& entry) { return (entry.Flags & MenuSeparator) != 0; }

int16_t EntryHeight(const MenuEntry& entry) {
  return IsSeparator(entry) ? SeparatorHeight : MenuEntryHeight;
}

const Menu* OpenMenu(const MenuBar& m) {
  return m.Open >= 1 && m.Open <= m.Count && m.Menus ? &m.Menus[m.Open - 1] : nullptr;
}

// ---- The bar ------------------------------------------------------------

void DrawBar(const ElementLook& e) {
  DrawBevel(e.x1, e.y1, e.x2, e.y2, e.topLeftColor, e.backColor, e.bottomRightColor);
  const MenuBar* m = BarRecord(e.id);
  if (!m || !m->Menus) return;
  for (int16_t i = 0; i < m->Count; ++i) {
    const int16_t x1 = TitleLeft(*m, e.x1, i);
    const int16_t x2 = int16_t(x1 + TitleWidth(m->Menus[i]) - 1);
    // The open menu's title is sunk, as a pressed button is.
    const bool open = m->Open == i + 1;
    if (open)
      DrawBevel(x1, int16_t(e.y1 + 2), x2, int16_t(e.y2 - 2), e.bottomRightColor, e.backColor,
                e.topLeftColor);
    const int16_t shift = open ? 1 : 0;
    const int16_t x = int16_t(x1 + TitlePadding + shift);
    const int16_t y = int16_t(e.y1 + (e.y2 - e.y1 + 1 - TextHeight) / 2 + shift);
    DrawText(x, y, m->Menus[i].Title, e.foreColor, e.backColor);
    // The first letter, which Alt opens the menu with, is underlined.
    if (Length(m->Menus[i].Title) > 0)
      DrawSpan(int16_t(y + TextHeight - 2), x, int16_t(x + 6), e.foreColor);
  }
}

// The title (1-based) under (x, y) on the bar, 0 for none.
int16_t TitleAt(int16_t bar, const MenuBar& m, int16_t x, int16_t y) {
  if (!m.Menus || !HitsLaidOutRectangle(bar, x, y)) return 0;
  const Element& e = *ElementTable[bar].Record;
  for (int16_t i = 0; i < m.Count; ++i) {
    const int16_t left = TitleLeft(m, e.AbsLeft, i);
    if (x >= left && x < left + TitleWidth(m.Menus[i])) return int16_t(i + 1);
  }
  return 0;
}

// ---- The open menu ------------------------------------------------------

// Places the open menu's box below its title, moved left where it would
// pass the screen's right edge.
void PlaceDrop(int16_t bar, MenuBar* m) {
  const Element& e = *ElementTable[bar].Record;
  const Menu& menu = m->Menus[m->Open - 1];
  int16_t widest = 0;
  int16_t height = 0;
  for (int16_t i = 0; i < menu.Count; ++i) {
    const int16_t w = Length(menu.Entries[i].Text);
    if (!IsSeparator(menu.Entries[i]) && w > widest) widest = w;
    height = int16_t(height + EntryHeight(menu.Entries[i]));
  }
  const int16_t width = int16_t(2 * DropEdge + CheckColumn + widest * 8 + DropRightPadding);
  int16_t x1 = TitleLeft(*m, e.AbsLeft, int16_t(m->Open - 1));
  if (x1 + width > ScreenWidth) x1 = int16_t(ScreenWidth - width);
  if (x1 < 0) x1 = 0;
  m->DropX1 = x1;
  m->DropY1 = int16_t(e.AbsTop + e.Height);
  m->DropX2 = int16_t(x1 + width - 1);
  m->DropY2 = int16_t(m->DropY1 + 2 * DropEdge + height - 1);
}

int16_t EntryTop(const MenuBar& m, const Menu& menu, int16_t index) {
  int16_t y = int16_t(m.DropY1 + DropEdge);
  for (int16_t i = 0; i < index; ++i) y = int16_t(y + EntryHeight(menu.Entries[i]));
  return y;
}

bool InDrop(const MenuBar& m, int16_t x, int16_t y) {
  return OpenMenu(m) && x >= m.DropX1 && x <= m.DropX2 && y >= m.DropY1 && y <= m.DropY2;
}

// The entry (1-based) under (x, y) in the open menu, 0 for none or a
// separator.
int16_t EntryAt(const MenuBar& m, int16_t x, int16_t y) {
  const Menu* menu = OpenMenu(m);
  if (!menu || !InDrop(m, x, y)) return 0;
  for (int16_t i = 0; i < menu->Count; ++i) {
    const int16_t top = EntryTop(m, *menu, i);
    if (y >= top && y < top + EntryHeight(menu->Entries[i]))
      return IsSeparator(menu->Entries[i]) ? 0 : int16_t(i + 1);
  }
  return 0;
}

void DrawEntry(const MenuBar& m, const Menu& menu, int16_t index, int32_t ink) {
  const MenuEntry& entry = menu.Entries[index];
  const int16_t top = EntryTop(m, menu, index);
  const int16_t x1 = int16_t(m.DropX1 + DropEdge), x2 = int16_t(m.DropX2 - DropEdge);
  if (IsSeparator(entry)) {
    // An engraved line: shadow over light.
    const int16_t y = int16_t(top + SeparatorHeight / 2 - 1);
    FillRect(x1, top, x2, int16_t(top + SeparatorHeight - 1), ColorFace);
    DrawSpan(y, int16_t(x1 + 2), int16_t(x2 - 2), ColorShadow);
    DrawSpan(int16_t(y + 1), int16_t(x1 + 2), int16_t(x2 - 2), ColorLight);
    return;
  }
  // The highlighted entry is in the active title bar's colours.
  const bool lit = m.Highlight == index + 1;
  const int32_t fill = lit ? ColorTitle : ColorFace;
  const int32_t text = (entry.Flags & MenuDisabled) ? ColorShadow : lit ? ColorLight : ink;
  FillRect(x1, top, x2, int16_t(top + MenuEntryHeight - 1), fill);
  if (entry.Flags & MenuChecked)
    DrawGlyphBox(int16_t(x1 + 3), int16_t(top + (MenuEntryHeight - CheckSize) / 2), CheckSize,
                 GlyphCheck, fill, fill, text, fill);
  if (entry.Text)
    DrawText(int16_t(x1 + CheckColumn), int16_t(top + (MenuEntryHeight - TextHeight) / 2),
             entry.Text, text, fill);
}

void DrawDrop(int16_t bar, const MenuBar& m) {
  const Menu& menu = *OpenMenu(m);
  DrawBevel(m.DropX1, m.DropY1, m.DropX2, m.DropY2, ColorLight, ColorFace, ColorShadow);
  const int32_t ink = GetPropertyLong(bar, PropForeColor);
  for (int16_t i = 0; i < menu.Count; ++i) DrawEntry(m, menu, i, ink);
}

void WholeScreenClip() { SetClipWindow(0, 0, ScreenWidth, ScreenHeight); }

bool Overlap(int16_t form, const Element& b) {
  const Element& f = *ElementTable[form].Record;
  return f.Visible != 0 && f.Left <= b.AbsLeft + b.Width && b.AbsLeft <= f.Left + f.Width &&
         f.Top <= b.AbsTop + b.Height && b.AbsTop <= f.Top + f.Height;
}

// The bar's titles drawn anew (the open one sunk) by the drawing pass,
// which finds nothing else to draw while a menu is open. A form above the
// bar's own that overlaps the bar (forms over the desktop's bar) is
// repainted after it, as it lies over it.
void RedrawBar(int16_t bar) {
  SetProperty(bar, PropDrawn, 0);
  const int16_t own = FormOf(bar);
  bool above = false;
  for (int16_t i = 0; i < StackingSize && StackingList[i] != 0; ++i) {
    const int16_t form = StackingList[i];
    if (above && GetProperty(form, PropKind) == KindForm &&
        Overlap(form, *ElementTable[bar].Record))
      MarkForRedraw(form);
    if (form == own) above = true;
  }
  DrawAll();
}

// Without a saved copy, what the menu covered comes back by a repaint of
// every form.
void RepaintAll() {
  for (int16_t i = 0; i < StackingSize && StackingList[i] != 0; ++i)
    MarkForRedraw(StackingList[i]);
}

// Opens menu `open` (1-based): what it will cover goes to extended memory,
// then the box is drawn over it. The cursor is hidden.
void Open(int16_t bar, MenuBar* m, int16_t open, bool highlightFirst) {
  m->Open = open;
  m->Highlight = 0;
  const Menu& menu = m->Menus[open - 1];
  if (DebugReports && (menu.Count <= 0 || !menu.Entries))
    DebugReport("a menu with no entries: it opens empty");
  if (menu.Count < 0 || !menu.Entries) m->Menus[open - 1].Count = 0;
  if (highlightFirst)
    for (int16_t i = 0; i < menu.Count && m->Highlight == 0; ++i)
      if (!IsSeparator(menu.Entries[i])) m->Highlight = int16_t(i + 1);
  RedrawBar(bar);
  PlaceDrop(bar, m);
  WholeScreenClip();
  const uint32_t bytes = uint32_t(m->DropX2 - m->DropX1 + 1) * uint32_t(m->DropY2 - m->DropY1 + 1) *
                         PixelBytes();
  m->SavedArea = XmsAlloc(bytes);
  if (m->SavedArea != 0) SaveScreenArea(m->DropX1, m->DropY1, m->DropX2, m->DropY2, m->SavedArea);
  DrawDrop(bar, *m);
}

// Closes the open menu: what it covered comes back from extended memory
// pixel for pixel (colour key off), or, without a block, by a repaint of
// everything. The cursor is hidden.
void Close(int16_t bar, MenuBar* m) {
  if (m->Open == 0) return;
  m->Open = 0;
  m->Highlight = 0;
  WholeScreenClip();
  if (m->SavedArea != 0) {
    const int32_t key = GraphicsState.ColorKey;
    GraphicsState.ColorKey = -1;
    RestoreScreenArea(m->DropX1, m->DropY1, m->SavedArea);
    GraphicsState.ColorKey = key;
    XmsFree(m->SavedArea);
    m->SavedArea = 0;
  } else {
    RepaintAll();
  }
  RedrawBar(bar);
}

void SetHighlight(int16_t bar, MenuBar* m, int16_t entry) {
  if (entry == m->Highlight) return;
  const Menu& menu = *OpenMenu(*m);
  const int16_t before = m->Highlight;
  m->Highlight = entry;
  const int32_t ink = GetPropertyLong(bar, PropForeColor);
  WholeScreenClip();
  if (before != 0) DrawEntry(*m, menu, int16_t(before - 1), ink);
  if (entry != 0) DrawEntry(*m, menu, int16_t(entry - 1), ink);
}

// The next entry from the highlight that is no separator, `step` 1 down or
// -1 up, round the menu.
int16_t StepHighlight(const MenuBar& m, int step) {
  const Menu& menu = *OpenMenu(m);
  int16_t at = m.Highlight;
  for (int16_t turn = 0; turn < menu.Count; ++turn) {
    at = int16_t(at + step);
    if (at > menu.Count) at = 1;
    if (at < 1) at = menu.Count;
    if (!IsSeparator(menu.Entries[at - 1])) return at;
  }
  return m.Highlight;
}

// The menu (1-based) whose title starts with the letter of an Alt+letter
// keystroke, 0 for none.
int16_t MenuOfAltKey(const MenuBar& m, uint16_t key) {
  if ((key & 0xFF) != 0 || !m.Menus) return 0;
  const uint8_t scan = uint8_t(key >> 8);
  if (scan < FirstLetterScan || scan >= FirstLetterScan + sizeof LetterOfScan - 1) return 0;
  const char letter = LetterOfScan[scan - FirstLetterScan];
  if (letter == 0) return 0;
  for (int16_t i = 0; i < m.Count; ++i)
    if (m.Menus[i].Title && Upper(uint8_t(m.Menus[i].Title[0])) == uint8_t(letter))
      return int16_t(i + 1);
  return 0;
}

bool IsScan(uint16_t key, uint8_t scan) {
  const uint8_t ascii = uint8_t(key & 0xFF);
  return (key >> 8) == scan && (ascii == 0 || ascii == 0xE0);
}

// What one keystroke does to the open menu: the menu to open instead (or
// the same), the entry chosen (1-based), or closing.
struct Step {
  int16_t open;
  int16_t choose;
  bool close;
};

Step KeyStep(const MenuBar& m, uint16_t key) {
  Step s = {m.Open, 0, false};
  const uint8_t ascii = uint8_t(key & 0xFF);
  if (ascii == AsciiEscape || IsScan(key, ScanF10)) {
    s.close = true;
  } else if (ascii == AsciiEnter) {
    s.choose = m.Highlight;
  } else if (IsScan(key, ScanLeft)) {
    s.open = int16_t(m.Open > 1 ? m.Open - 1 : m.Count);
  } else if (IsScan(key, ScanRight)) {
    s.open = int16_t(m.Open < m.Count ? m.Open + 1 : 1);
  } else if (const int16_t other = MenuOfAltKey(m, key)) {
    s.open = other;
  }
  return s;
}

// The focus as it was before the press that opened the menu gave it to the
// bar, as far as the press left it meaningful: the control of the active
// form whose LostFocus the press raised, else the active form (the one the
// press activated, or the one that stays active under the desktop's bar).
// Put back before anything is drawn, so that no title bar changes colour.
void GiveFocusBack(int16_t bar) {
  if (FocusId != bar) return;
  int16_t back = ActiveForm != 0 ? ActiveForm : FormOf(bar);
  for (int16_t id = 1; id <= MaxElements; ++id)
    if (id != bar && ElementTable[id].Used && GetProperty(id, PropKind) != KindForm &&
        GetProperty(id, PropLostFocus) != 0 && FormOf(id) == back)
      back = id;
  SetProperty(bar, PropGotFocus, FlagOff);
  FocusId = back;
  if (back != FormOf(back)) {
    SetProperty(back, PropLostFocus, FlagOff);
    MarkForRedraw(back);  // its focus look (a text box's caret)
  }
}

// The open menu's loop: samples until it closes, then raises the choice.
// `held` tells that the left button opened it and is still down.
void Track(int16_t bar, MenuBar* m, int16_t open, bool held) {
  InputState own = {};
  InputState* in = PassInput ? PassInput : &own;
  if (!PassInput) {
    own.X = own.PreviousX = GetMouseX();
    own.Y = own.PreviousY = GetMouseY();
    own.Buttons = own.PreviousButtons = int16_t(GetMouseButtons());
  }
  GiveFocusBack(bar);
  HideCursor();
  DrawAll();  // the press may have brought the bar's form to the front
  Open(bar, m, open, !held);
  ShowCursor();
  int16_t chosen = 0;
  bool waitForRelease = false;  // a press closed it: the click is the menu's
  while (m->Open != 0 || (waitForRelease && (in->Buttons & 1))) {
    WaitForInput();
    SampleInput(in);
    if (m->Open == 0) continue;
    const int16_t x = in->X, y = in->Y;
    const bool down = (in->Buttons & 1) && !(in->PreviousButtons & 1);
    const bool up = !(in->Buttons & 1) && (in->PreviousButtons & 1);
    const bool moved = x != in->PreviousX || y != in->PreviousY;
    Step s = {m->Open, 0, false};
    int16_t highlight = m->Highlight;
    if (in->Key != 0) {
      s = KeyStep(*m, in->Key);
      if (IsScan(in->Key, ScanUp)) highlight = StepHighlight(*m, -1);
      if (IsScan(in->Key, ScanDown)) highlight = StepHighlight(*m, 1);
    } else if (moved || down || up) {
      const int16_t title = TitleAt(bar, *m, x, y);
      if (title != 0 && title != m->Open) s.open = title;
      if (InDrop(*m, x, y)) highlight = EntryAt(*m, x, y);
      else if (moved) highlight = 0;
      if (down && (title == m->Open || (title == 0 && !InDrop(*m, x, y)))) {
        s.close = true;
        waitForRelease = true;
      }
      if (up && !s.close) {
        const int16_t entry = EntryAt(*m, x, y);
        if (entry != 0) s.choose = entry;
        else if (title == 0 && !InDrop(*m, x, y)) s.close = true;
      }
    }
    if (s.choose != 0) {
      const MenuEntry& entry = OpenMenu(*m)->Entries[s.choose - 1];
      if (entry.Flags & MenuDisabled) {
        s.choose = 0;
      } else {
        chosen = entry.Code;
        s.close = true;
      }
    }
    // The cursor is hidden only around a change, so that it does not
    // flicker while the menu waits.
    if (!s.close && s.open == m->Open && highlight == m->Highlight) continue;
    HideCursor();
    if (s.close) {
      Close(bar, m);
    } else if (s.open != m->Open) {
      Close(bar, m);
      Open(bar, m, s.open, in->Key != 0);
      // A pointer already over the new menu's entries highlights one.
      if (in->Key == 0 && InDrop(*m, x, y)) SetHighlight(bar, m, EntryAt(*m, x, y));
    } else {
      SetHighlight(bar, m, highlight);
    }
    ShowCursor();
  }
  // What closed the menu is used up: the pass's keyboard reaction must not
  // see its key again.
  LastKey = 0;
  in->Key = 0;
  in->KeyWaiting = 0;
  if (chosen != 0) {
    m->Chosen = chosen;
    m->Unread = 1;
    SetProperty(bar, PropValue, chosen);
  }
}

// A bar on the screen with menus to open: shown, on a visible form that is
// not minimised (whose controls are not drawn).
bool Usable(int16_t bar) {
  const MenuBar* m = BarRecord(bar);
  const int16_t form = FormOf(bar);
  return m && m->Menus && m->Count > 0 && GetProperty(bar, PropShown) != 0 &&
         GetProperty(form, PropVisible) != 0 &&
         GetProperty(form, PropWindowState) != WindowMinimized;
}

// A press on a title opens its menu.
void BarMouse(int16_t bar, int16_t x, int16_t y) {
  if (GetProperty(bar, PropLMDown) == 0 || !Usable(bar)) return;
  MenuBar* m = BarRecord(bar);
  const int16_t title = TitleAt(bar, *m, x, y);
  if (title != 0) Track(bar, m, title, true);
}

// The bar F10 and Alt+letter open: the active form's, else the desktop's.
int16_t KeyboardBar() {
  int16_t desktopBar = 0;
  for (int16_t id = 1; id <= MaxElements; ++id) {
    if (!ElementTable[id].Used || GetProperty(id, PropKind) != KindMenuBar || !Usable(id))
      continue;
    const int16_t form = FormOf(id);
    if (form == ActiveForm && form != 0) return id;
    if (form == DesktopId && desktopBar == 0) desktopBar = id;
  }
  return desktopBar;
}

bool MenuKeys(uint16_t key) {
  const bool f10 = IsScan(key, ScanF10);
  if (!f10 && ((key & 0xFF) != 0)) return false;
  const int16_t bar = KeyboardBar();
  if (bar == 0) return false;
  MenuBar* m = BarRecord(bar);
  const int16_t open = f10 ? 1 : MenuOfAltKey(*m, key);
  if (open == 0) return false;
  Track(bar, m, open, false);
  return true;
}

}  // namespace

const KindEntry MenuBarKind = {DrawBar, HitsLaidOutRectangle, BarMouse, nullptr,
                               KindDrawsBeyondForm};

void CreateMenuBar(Element* record, MenuBar* bar, int16_t parent) {
  RegisterKind(KindMenuBar, &MenuBarKind);
  if (DebugReports && GetProperty(parent, PropKind) != KindForm)
    DebugReport("a menu bar belongs on a form: it is laid out as if on its form");
  if (DebugReports && (!bar || !bar->Menus || bar->Count <= 0))
    DebugReport("a menu bar with no menus: nothing on it opens");
  const int16_t form = FormOf(parent);
  const int16_t width = int16_t(GetProperty(form, PropWidth) - 4);
  CreateControl(record, parent, KindMenuBar, 1, 0, 0, width, MenuBarHeight, "");
  if (!record || record->Id == 0) return;
  SetKindData(record->Id, bar);
  // Raised, like the title bar above it.
  SetPropertyLong(record->Id, PropTopLeftColor, ColorLight);
  SetPropertyLong(record->Id, PropBottomRightColor, ColorShadow);
  KeyHook = MenuKeys;
}

// A choice is taken once. (An event flag would not do: the bar is the
// element under the mouse in the pass of a press, and ClearEvents leaves
// that one's flags for a pass more, when the mouse has moved elsewhere.)
int16_t MenuChoice(int16_t bar) {
  MenuBar* m = GetProperty(bar, PropKind) == KindMenuBar ? BarRecord(bar) : nullptr;
  if (!m || !m->Unread) return 0;
  m->Unread = 0;
  return m->Chosen;
}
