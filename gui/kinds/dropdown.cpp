// Drop-down lists: a sunken field showing the chosen entry, with a button
// at its right end that drops the list of entries below the field (above
// it when the screen has no room below). The dropped list is drawn over
// whatever lies there and runs a loop of its own until it closes, as an
// open menu does: what it covers goes to extended memory when it opens and
// comes back pixel for pixel when it closes, so nothing below is repainted.
#include "gui/kinds/look.h"
#include "gui/kinds/track.h"
#include "gui/render.h"
#include "mouse/mouse.h"
#include "pc/platform.h"
#include "svga/raster.h"
#include "xms/xms.h"

namespace {

constexpr int16_t RowHeight = 16;        // the 8 x 16 font
constexpr int16_t DefaultRows = 8;       // rows the list shows without DropRows
constexpr int16_t BarThickness = 16;     // the list's scroll bar, as a scroll bar
constexpr int16_t MaxRowChars = 128;     // a row across a 1024-pixel screen
constexpr uint8_t AsciiEscape = 0x1B, AsciiEnter = 0x0D, AsciiSpace = 0x20;
constexpr uint8_t ScanUp = 0x48, ScanDown = 0x50, ScanPageUp = 0x49, ScanPageDown = 0x51,
                  ScanHome = 0x47, ScanEnd = 0x4F, ScanF4 = 0x3E, ScanAltDown = 0xA0;

DropDownRecord* DropOf(int16_t id) { return static_cast<DropDownRecord*>(KindData(id)); }

const char* EntryText(const DropDownRecord& d, int16_t entry) {
  if (entry < 0 || entry >= d.Count) return "";
  const char* text = d.Items ? d.Items[entry] : d.ItemText ? d.ItemText(entry) : nullptr;
  return text ? text : "";
}

// Text cut to the cells between x and right, on background back; the
// rest of the row from y to bottom filled.
void DrawCut(int16_t x, int16_t y, int16_t right, int16_t bottom, const char* text, int32_t ink,
             int32_t back) {
  int16_t room = int16_t((right - x + 1) / 8);
  if (room > MaxRowChars) room = MaxRowChars;
  char cut[MaxRowChars + 1];
  int16_t length = 0;
  while (length < room && text[length] != 0) {
    cut[length] = text[length];
    ++length;
  }
  cut[length] = 0;
  if (length > 0) DrawText(x, y, cut, ink, back);
  const int16_t after = int16_t(x + 8 * length);
  if (after <= right) FillRect(after, y, right, bottom, back);
}

void KeepChoice(int16_t id, DropDownRecord& d) {
  if (d.Count < 0) d.Count = 0;
  const int16_t chosen = GetProperty(id, PropValue);
  if (chosen >= d.Count || chosen < -1) SetProperty(id, PropValue, int16_t(d.Count > 0 ? d.Count - 1 : -1));
}

// The field: sunken edges, the chosen entry (in the selected colours while
// focused) and the button with its arrow.
void DrawDropDown(const ElementLook& e) {
  DropDownRecord* d = DropOf(e.id);
  if (!d) return;
  KeepChoice(e.id, *d);
  const int16_t chosen = ElementTable[e.id].Record->Value;
  DrawBevel(e.x1, e.y1, e.x2, e.y2, e.topLeftColor, e.backColor, e.bottomRightColor);
  const int16_t size = int16_t(e.y2 - e.y1 - 2);
  const int16_t buttonLeft = int16_t(e.x2 - 1 - size);
  if (size > 0)
    DrawGlyphBox(buttonLeft, int16_t(e.y1 + 1), size, GlyphDown, ColorLight, ColorFace,
                 e.foreColor, ColorShadow);
  const bool focused = e.id == FocusId;
  const int16_t top = int16_t(e.y1 + 1 + (size + 1 - RowHeight) / 2);
  const int16_t rowTop = top > e.y1 + 1 ? top : int16_t(e.y1 + 1);
  const int16_t right = int16_t(buttonLeft - 2);
  if (right < e.x1 + 3) return;
  const int32_t back = focused ? ColorTitle : e.backColor;
  FillRect(int16_t(e.x1 + 2), rowTop, int16_t(e.x1 + 3), int16_t(rowTop + RowHeight - 1), back);
  DrawCut(int16_t(e.x1 + 4), rowTop, right, int16_t(rowTop + RowHeight - 1),
          EntryText(*d, chosen), focused ? ColorLight : e.foreColor, back);
}

// ---- The dropped list ------------------------------------------------------

int16_t RowsOf(const DropDownRecord& d) {
  const int16_t most = d.DropRows > 0 ? d.DropRows : DefaultRows;
  const int16_t rows = d.Count < most ? d.Count : most;
  return rows > 0 ? rows : 1;
}

bool HasBar(const DropDownRecord& d) { return d.Count > RowsOf(d); }

// Below the field, as wide as it; above it when the screen has no room
// below for all its rows.
void Place(int16_t id, DropDownRecord& d) {
  const Element& e = *ElementTable[id].Record;
  const int16_t height = int16_t(RowsOf(d) * RowHeight + 4);
  d.DropX1 = e.AbsLeft;
  d.DropX2 = FarEdge(e.AbsLeft, e.Width);
  const int16_t below = int16_t(FarEdge(e.AbsTop, e.Height) + 1);
  if (below + height - 1 <= ScreenHeight - 1 || e.AbsTop - height < 0) {
    d.DropY1 = below;
  } else {
    d.DropY1 = int16_t(e.AbsTop - height);
  }
  d.DropY2 = int16_t(d.DropY1 + height - 1);
}

int16_t RowsRight(const DropDownRecord& d) {
  return int16_t(HasBar(d) ? d.DropX2 - BarThickness - 2 : d.DropX2 - 2);
}

BarLayout ListBar(DropDownRecord& d) {
  d.Bar.Minimum = 0;
  d.Bar.Maximum = int16_t(d.Count - RowsOf(d));
  d.Bar.Page = RowsOf(d);
  d.Bar.Vertical = 1;
  return ScrollBarLayout(d.Bar, int16_t(d.DropX2 - BarThickness - 1), int16_t(d.DropY1 + 1),
                         int16_t(d.DropX2 - 1), int16_t(d.DropY2 - 1), d.Top);
}

void DrawListRow(const DropDownRecord& d, int16_t i, int32_t ink, int32_t back) {
  const int16_t y = int16_t(d.DropY1 + 2 + i * RowHeight);
  const int16_t entry = int16_t(d.Top + i);
  const bool lit = entry == d.Highlight;
  const int32_t fill = lit ? ColorTitle : back;
  FillRect(int16_t(d.DropX1 + 2), y, int16_t(d.DropX1 + 3), int16_t(y + RowHeight - 1), fill);
  DrawCut(int16_t(d.DropX1 + 4), y, RowsRight(d), int16_t(y + RowHeight - 1), EntryText(d, entry),
          lit ? ColorLight : ink, fill);
}

// The whole list: a raised box, its rows and the bar when they do not all
// fit.
void DrawList(int16_t id, DropDownRecord& d) {
  const int32_t ink = GetPropertyLong(id, PropForeColor);
  const int32_t back = GetPropertyLong(id, PropBackColor);
  SetClipWindow(0, 0, ScreenWidth, ScreenHeight);
  DrawBevel(d.DropX1, d.DropY1, d.DropX2, d.DropY2, ColorLight, back, ColorShadow);
  for (int16_t i = 0; i < RowsOf(d); ++i) DrawListRow(d, i, ink, back);
  if (HasBar(d))
    DrawScrollBarParts(d.Bar, ListBar(d), ink, ColorShadow, back, ColorLight);
}

// The entry under (x, y) in the rows, -1 off them.
int16_t EntryAt(const DropDownRecord& d, int16_t x, int16_t y) {
  if (x < d.DropX1 + 2 || x > RowsRight(d) || y < d.DropY1 + 2) return -1;
  const int16_t i = int16_t((y - d.DropY1 - 2) / RowHeight);
  if (i >= RowsOf(d) || d.Top + i >= d.Count) return -1;
  return int16_t(d.Top + i);
}

bool InList(const DropDownRecord& d, int16_t x, int16_t y) {
  return x >= d.DropX1 && x <= d.DropX2 && y >= d.DropY1 && y <= d.DropY2;
}

// The highlight moved to entry (kept among the entries) and scrolled into
// view.
void MoveHighlight(DropDownRecord& d, int32_t entry) {
  if (entry >= d.Count) entry = d.Count - 1;
  if (entry < 0) entry = 0;
  d.Highlight = static_cast<int16_t>(entry);
  const int16_t rows = RowsOf(d);
  if (d.Highlight < d.Top) d.Top = d.Highlight;
  if (d.Highlight >= d.Top + rows) d.Top = int16_t(d.Highlight - rows + 1);
}

// A press on the list's bar: its arrows step by one entry, the track pages.
void BarPress(DropDownRecord& d, int16_t y) {
  const BarLayout b = ListBar(d);
  int32_t top = d.Top;
  if (y <= b.along0 + b.box) top -= 1;
  else if (y >= b.along1 - b.box) top += 1;
  else if (y < b.thumb.start) top -= RowsOf(d);
  else if (y >= b.thumb.start + b.thumb.length) top += RowsOf(d);
  d.Top = ClampToRange(top, 0, d.Bar.Maximum);
}

// What one keystroke does in the open list: true when it closes it, with
// `choose` set when the highlight is taken.
bool ListKey(DropDownRecord& d, uint16_t key, bool* choose) {
  const uint8_t ascii = uint8_t(key & 0xFF);
  if (ascii == AsciiEscape) return true;
  if (ascii == AsciiEnter || ascii == AsciiSpace) {
    *choose = d.Highlight >= 0;
    return true;
  }
  const int16_t rows = RowsOf(d);
  switch (key >> 8) {
    case ScanUp: MoveHighlight(d, int32_t(d.Highlight) - 1); break;
    case ScanDown: MoveHighlight(d, d.Highlight < 0 ? 0 : int32_t(d.Highlight) + 1); break;
    case ScanPageUp: MoveHighlight(d, int32_t(d.Highlight) - (rows - 1)); break;
    case ScanPageDown: MoveHighlight(d, int32_t(d.Highlight) + (rows - 1)); break;
    case ScanHome: MoveHighlight(d, 0); break;
    case ScanEnd: MoveHighlight(d, d.Count - 1); break;
    case ScanF4: case ScanAltDown: return true;
    default: break;
  }
  return false;
}

void Choose(int16_t id, int16_t entry) {
  if (entry < 0 || entry == GetProperty(id, PropValue)) return;
  SetProperty(id, PropValue, entry);
  SetProperty(id, PropChange, FlagOn);
}

// The open list's loop: samples until a choice, Esc, or a press elsewhere
// closes it. The press on the field that opened it is the list's, and so
// is the press that closes it, to its release.
void Drop(int16_t id, DropDownRecord& d) {
  if (d.Count <= 0) return;
  InputState own = {};
  InputState* in = PassInput ? PassInput : &own;
  if (!PassInput) {
    own.X = own.PreviousX = GetMouseX();
    own.Y = own.PreviousY = GetMouseY();
    own.Buttons = own.PreviousButtons = int16_t(GetMouseButtons());
  }
  HideCursor();
  DrawAll();  // the press may have brought the form to the front
  Place(id, d);
  d.Top = 0;
  MoveHighlight(d, GetProperty(id, PropValue));
  SetClipWindow(0, 0, ScreenWidth, ScreenHeight);
  const uint32_t bytes = uint32_t(d.DropX2 - d.DropX1 + 1) * uint32_t(d.DropY2 - d.DropY1 + 1) *
                         PixelBytes();
  d.SavedArea = XmsAlloc(bytes);
  if (d.SavedArea != 0) SaveScreenArea(d.DropX1, d.DropY1, d.DropX2, d.DropY2, d.SavedArea);
  d.Open = 1;
  DrawList(id, d);
  ShowCursor();
  bool waitForRelease = false;
  int16_t chosen = -1;
  while (d.Open != 0 || (waitForRelease && (in->Buttons & 1))) {
    WaitForInput();
    SampleInput(in);
    if (d.Open == 0) continue;
    const int16_t x = in->X, y = in->Y;
    const bool down = (in->Buttons & 1) && !(in->PreviousButtons & 1);
    const bool up = !(in->Buttons & 1) && (in->PreviousButtons & 1);
    const bool moved = x != in->PreviousX || y != in->PreviousY;
    const int16_t highlight = d.Highlight, top = d.Top;
    bool close = false, choose = false;
    if (in->Key != 0) {
      close = ListKey(d, in->Key, &choose);
    } else if (down && !InList(d, x, y)) {
      close = true;  // elsewhere, or the field itself
      waitForRelease = true;
    } else if (down && HasBar(d) && x > RowsRight(d)) {
      BarPress(d, y);
    } else if ((moved || up) && EntryAt(d, x, y) >= 0) {
      d.Highlight = EntryAt(d, x, y);
      choose = close = up;
    }
    if (choose) chosen = d.Highlight;
    if (!close && highlight == d.Highlight && top == d.Top) continue;
    HideCursor();
    if (close) {
      d.Open = 0;
      SetClipWindow(0, 0, ScreenWidth, ScreenHeight);
      if (d.SavedArea != 0) {
        const int32_t key = GraphicsState.ColorKey;
        GraphicsState.ColorKey = -1;
        RestoreScreenArea(d.DropX1, d.DropY1, d.SavedArea);
        GraphicsState.ColorKey = key;
        XmsFree(d.SavedArea);
        d.SavedArea = 0;
      } else {
        for (int16_t i = 0; i < StackingSize && StackingList[i] != 0; ++i)
          MarkForRedraw(StackingList[i]);
      }
    } else {
      DrawList(id, d);
    }
    ShowCursor();
  }
  // What closed the list is used up: the pass's keyboard must not see it.
  LastKey = 0;
  in->Key = 0;
  in->KeyWaiting = 0;
  Choose(id, chosen);
  MarkForRedraw(id);
}

void DropDownMouse(int16_t id, int16_t, int16_t) {
  DropDownRecord* d = DropOf(id);
  if (!d || GetProperty(id, PropLMDown) == 0) return;
  KeepChoice(id, *d);
  Drop(id, *d);
}

bool DropDownKey(int16_t id, uint16_t key) {
  DropDownRecord* d = DropOf(id);
  if (!d) return false;
  KeepChoice(id, *d);
  const uint8_t ascii = uint8_t(key & 0xFF);
  const int16_t chosen = GetProperty(id, PropValue);
  const uint8_t scan = uint8_t(key >> 8);
  if (ascii == AsciiEnter || ascii == AsciiSpace || scan == ScanF4 || scan == ScanAltDown) {
    if (d->Count == 0) return false;
    Drop(id, *d);
    return true;
  }
  int32_t to = chosen;
  switch (scan) {
    case ScanUp: to = chosen - 1; break;
    case ScanDown: to = chosen + 1; break;
    case ScanHome: to = 0; break;
    case ScanEnd: to = d->Count - 1; break;
    default: return false;
  }
  if (to >= d->Count) to = d->Count - 1;
  if (to < 0) to = d->Count > 0 ? 0 : -1;
  Choose(id, static_cast<int16_t>(to));
  MarkForRedraw(id);
  return true;
}

}  // namespace

const KindEntry DropDownKind = {DrawDropDown, HitsLaidOutRectangle, DropDownMouse, DropDownKey,
                                KindTakesFocus | KindDrawsBeyondForm};

void CreateDropDown(Element* record, DropDownRecord* list, int16_t parent, int16_t visible,
                    int16_t left, int16_t top, int16_t width, int16_t height) {
  RegisterKind(KindDropDown, &DropDownKind);
  CreateControl(record, parent, KindDropDown, visible, left, top, width, height, "");
  SetKindData(record->Id, list);
  if (DebugReports && list->Count < 0) DebugReport("a negative entry count: it is taken as 0");
  if (DebugReports && list->Count > 0 && !list->Items && !list->ItemText)
    DebugReport("a drop-down list with entries but neither items nor an entry function: they are blank");
  list->Open = 0;
  list->SavedArea = 0;
  list->Top = 0;
  list->Highlight = -1;
  list->Bar = RangeRecord{};
  SetProperty(record->Id, PropValue, -1);
  KeepChoice(record->Id, *list);
}

void SetDropDownChoice(int16_t id, int16_t entry) {
  DropDownRecord* d = DropOf(id);
  if (!d || GetProperty(id, PropKind) != KindDropDown) return;
  KeepChoice(id, *d);
  if (DebugReports && (entry < -1 || entry >= d->Count))
    DebugReport("a choice outside the drop-down list's entries: the nearest is taken");
  if (entry >= d->Count) entry = int16_t(d->Count - 1);
  if (entry < -1) entry = d->Count > 0 ? 0 : -1;
  SetProperty(id, PropValue, entry);
  MarkForRedraw(id);
}
