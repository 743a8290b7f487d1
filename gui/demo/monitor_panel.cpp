// The event monitor panel: the focused element, the element under the
// mouse, and the event flags of the current element and of ids 1-20,
// printed at the lower left of the screen in every pass.
//
// What the panel shows after a pass is what drawing all of its texts in
// their order gives; a pass draws only the texts that can differ from the
// screen: those whose text changed since they were last drawn, and, inside
// the areas that changed, every text that meets them, cut to each area.
// The areas are those the caller names as damaged (painted over since the
// last pass, or under the cursor) and the box of every text that changed,
// as it is now and as it was the pass before (a shorter text no longer
// covers the tail of its old box, where an earlier text shows again).
// Texts overlap: rows are 15 pixels apart and glyphs up to 16 high, and a
// number of three characters reaches into the next column. So a pass first
// walks the texts to gather the areas, then walks them again to draw: an
// earlier text that meets a later text's change is drawn again under it, a
// later one over it, as the full order would have it.
#include "gui/demo/demo.h"
#include "gui/elements.h"
#include "svga/raster.h"
#include "svga/text_line.h"

namespace {

constexpr int32_t PanelText = DefaultColorFace;  // the toolkit's face grey
constexpr int32_t PanelBackground = 0x000000;

constexpr int16_t FocusRowY = 295;
constexpr int16_t CurrentRowY = 310;
constexpr int16_t ColumnHeadY = 330;
constexpr int16_t FirstColumnX = 120;  // column d sits at 16 d + 120
constexpr int16_t ColumnStep = 16;
constexpr int16_t LastShownId = 20;
constexpr int16_t FlagRowCount = 15;
constexpr int16_t LabelLength = 11;
constexpr int16_t LongestNumber = 6;  // "-32768"

struct FlagRow {
  int16_t Y;
  const char* Label;  // 11 characters, so the numbers line up
  int16_t Property;
};

constexpr FlagRow FlagRows[FlagRowCount] = {
    {345, "LostFocus  ", PropLostFocus},  {360, "GotFocus   ", PropGotFocus},
    {375, "LMHold     ", PropLMHold},     {390, "RMHold     ", PropRMHold},
    {405, "LMDown     ", PropLMDown},     {420, "RMDown     ", PropRMDown},
    {435, "LMUp       ", PropLMUp},       {450, "RMUp       ", PropRMUp},
    {465, "LMClick    ", PropLMClick},    {480, "RMClick    ", PropRMClick},
    {495, "LMDblClick ", PropLMDblClick}, {510, "RMDblClick ", PropRMDblClick},
    {525, "KeyPress   ", PropKeyPress},   {540, "MMove      ", PropMMove},
    {555, "Change     ", PropChange},
};
constexpr int16_t LastRowY = 555;

// One row of the panel; the longest, an identity row with a caption of
// CaptionMaxLength bytes, fits.
typedef TextLine<192> Text;

// ---- What was drawn -------------------------------------------------------
// The numbers as last drawn: the flag rows of the current element, then
// each column's head and rows. Known is false where nothing is known (the
// first pass, after everything was invalidated, a column not drawn).
struct NumberCache {
  int16_t Value;
  bool Known;
};
NumberCache LabelNumbers[FlagRowCount];
NumberCache ColumnNumbers[LastShownId + 1][1 + FlagRowCount];
Text IdentityRows[2];
bool IdentityKnown[2];
// What the texts depend on beyond their values: screen size and font.
int16_t KnownScreen[3];

// ---- Damaged areas --------------------------------------------------------
// The caller's areas (at most five) and one box a changed text; a pass
// seldom changes more than a handful of texts.
constexpr int MaxAreas = 16;
PanelArea Areas[MaxAreas];
int AreaCount;

bool Meets(const PanelArea& a, const PanelArea& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The first area listed that `box` meets, or null.
PanelArea* AreaMet(const PanelArea& box) {
  for (int i = 0; i < AreaCount; ++i)
    if (Meets(box, Areas[i])) return &Areas[i];
  return nullptr;
}

// An area that meets one already listed (the cursor's box before and after
// a move, a changed row and its neighbour's) is folded into it, as is any
// area once the list is full: a larger area only makes more texts drawn
// again, never fewer, and a text meeting both is drawn once, not twice.
void AddArea(const PanelArea& area) {
  if (area.Left >= area.Right || area.Top >= area.Bottom) return;
  PanelArea* into = AreaMet(area);
  if (into == nullptr) {
    if (AreaCount < MaxAreas) {
      Areas[AreaCount++] = area;
      return;
    }
    into = &Areas[MaxAreas - 1];
  }
  if (area.Left < into->Left) into->Left = area.Left;
  if (area.Top < into->Top) into->Top = area.Top;
  if (area.Right > into->Right) into->Right = area.Right;
  if (area.Bottom > into->Bottom) into->Bottom = area.Bottom;
}

// The caller's areas, and no others yet.
void TakeAreas(const PanelArea* damaged, int count) {
  AreaCount = 0;
  for (int i = 0; i < count; ++i) AddArea(damaged[i]);
}

PanelArea BoxOf(int16_t x, int16_t y, int16_t length) {
  return PanelArea{x, y, static_cast<int16_t>(x + 8 * length),
                   static_cast<int16_t>(y + GraphicsState.CharHeight)};
}

// A text that changes covers its new box now and covered its old one the
// pass before (none when nothing is known of it). Both start at the same
// corner with the same height, so the longer one holds both.
void AddChange(int16_t x, int16_t y, int16_t length, bool known, int16_t oldLength) {
  AddArea(BoxOf(x, y, known && oldLength > length ? oldLength : length));
}

// The two walks over the texts: the first gathers the areas of the texts
// that change, the second draws.
enum Walk : uint8_t { Gather, Draw };
Walk Walking;
// What gathering found, for drawing: whether any text changed, whether each
// identity row is the same as drawn, whether each column holds a change.
bool AnyChange;
bool IdentitySame[2];
bool ColumnChanged[LastShownId + 1];
// The identity rows' texts and the current element's flags as gathering
// found them, so that drawing need not make them again.
Text IdentityBuilt[2];
int16_t CurrentFlags[FlagRowCount];

// ---- Drawing --------------------------------------------------------------
void FullClip() { SetClipWindow(0, 0, ScreenWidth, ScreenHeight); }

// The text again inside every damaged area it meets, and nowhere else.
void DrawInAreas(int16_t x, int16_t y, const Text& text) {
  const PanelArea box = BoxOf(x, y, static_cast<int16_t>(text.Length));
  bool cut = false;
  for (int i = 0; i < AreaCount; ++i) {
    const PanelArea& a = Areas[i];
    if (!Meets(box, a)) continue;
    // Cut to the screen here: SetClipWindow takes a bottom below the screen
    // for one row short of it.
    SetClipWindow(a.Left, a.Top, a.Right < ScreenWidth ? a.Right : ScreenWidth,
                  a.Bottom < ScreenHeight ? a.Bottom : ScreenHeight);
    DrawText(x, y, text.Bytes, PanelText, PanelBackground);
    cut = true;
  }
  if (cut) FullClip();
}

// A sign column, then the digits: " 0", "-1", " 12", so that one-digit
// flags fill exactly two cells whatever their sign.
void AppendNumber(Text* text, int16_t value) {
  AppendChar(text, value < 0 ? '-' : ' ');
  AppendDecimal(text, static_cast<uint32_t>(value < 0 ? -static_cast<int32_t>(value) : value));
}

__attribute__((noinline)) int16_t NumberLength(int16_t value) {
  uint32_t magnitude = static_cast<uint32_t>(value < 0 ? -static_cast<int32_t>(value) : value);
  int16_t length = 2;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++length;
  }
  return length;
}

// One text whose content is given by `value`: when the value differs from
// the one last drawn, its box is gathered and then it is drawn whole, else
// it is drawn only where damaged. `prefix` comes before the number (a flag
// row's label; empty in the columns).
void UpdateNumber(NumberCache* cache, int16_t x, int16_t y, const char* prefix,
                  int16_t prefixLength, int16_t value) {
  const bool changed = !cache->Known || cache->Value != value;
  if (!changed && (Walking == Gather || AreaCount == 0)) return;  // most texts, most passes
  const int16_t length = static_cast<int16_t>(prefixLength + NumberLength(value));
  if (Walking == Gather) {
    AddChange(x, y, length, cache->Known,
              static_cast<int16_t>(prefixLength + NumberLength(cache->Value)));
    AnyChange = true;
    return;
  }
  if (!changed && !AreaMet(BoxOf(x, y, length))) return;
  Text text;
  StartLine(&text);
  AppendText(&text, prefix);
  AppendNumber(&text, value);
  if (changed) {
    DrawText(x, y, text.Bytes, PanelText, PanelBackground);
    cache->Value = value;
    cache->Known = true;
  } else {
    DrawInAreas(x, y, text);
  }
}

// "Focus   ID: 4 Button 1" and the like; the six trailing spaces blank out
// the tail of a longer caption shown there before. Gathering builds the
// text; drawing draws the one gathering built.
void UpdateIdentityRow(int row, int16_t y, const char* label, int16_t id) {
  Text& known = IdentityRows[row];
  Text& text = IdentityBuilt[row];
  if (Walking == Draw) {
    if (IdentitySame[row]) {
      DrawInAreas(0, y, known);
      return;
    }
    DrawText(0, y, text.Bytes, PanelText, PanelBackground);
    known = text;
    IdentityKnown[row] = true;
    return;
  }
  StartLine(&text);
  AppendText(&text, label);
  AppendNumber(&text, id);
  const char* const rest[3] = {" ", GetCaption(id), "      "};
  for (const char* part : rest) AppendText(&text, part);
  bool same = IdentityKnown[row] && known.Length == text.Length;
  for (uint16_t i = 0; same && i < text.Length; ++i) same = known.Bytes[i] == text.Bytes[i];
  IdentitySame[row] = same;
  if (same) return;
  AddChange(0, y, static_cast<int16_t>(text.Length), IdentityKnown[row],
            static_cast<int16_t>(known.Length));
  AnyChange = true;
}

// A property of a registered element, read from its record as GetProperty
// would (the panel reads sixteen of them for each of twenty ids a pass).
int16_t PropertyOf(const Element* record, int16_t property) {
  if (record == nullptr) return 0;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(record) + property;
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

// Every text of the panel in its order, for one of the two walks.
void WalkPanel(Walk walk, int16_t current) {
  Walking = walk;
  UpdateIdentityRow(0, FocusRowY, "Focus   ID:", FocusId);
  UpdateIdentityRow(1, CurrentRowY, "Current ID:", current);

  for (int r = 0; r < FlagRowCount; ++r)
    UpdateNumber(&LabelNumbers[r], 0, FlagRows[r].Y, FlagRows[r].Label, LabelLength,
                 CurrentFlags[r]);

  for (int16_t id = 1; id <= LastShownId; ++id) {
    NumberCache* cache = ColumnNumbers[id];
    const ElementTableRow& row = ElementTable[id];
    const int16_t x = static_cast<int16_t>(ColumnStep * id + FirstColumnX);
    const PanelArea column = {x, ColumnHeadY, static_cast<int16_t>(x + 8 * LongestNumber),
                              static_cast<int16_t>(LastRowY + GraphicsState.CharHeight)};
    if (row.Used == 0) {
      // Not drawn: the screen keeps whatever the column showed, but the
      // texts it covered show again where it no longer lies over them. (A
      // column is drawn all at once; gathering forgets it, so drawing finds
      // nothing known.)
      if (cache[0].Known) AddArea(column);
      for (int r = 0; r <= FlagRowCount; ++r) cache[r].Known = false;
      continue;
    }
    // A column nothing has changed and no area meets is skipped whole.
    if (walk == Gather) {
      bool same = cache[0].Known && cache[0].Value == id;
      for (int r = 0; same && r < FlagRowCount; ++r)
        same = cache[r + 1].Known && cache[r + 1].Value == PropertyOf(row.Record, FlagRows[r].Property);
      ColumnChanged[id] = !same;
      if (same) continue;
    } else if (!ColumnChanged[id] && !AreaMet(column)) {
      continue;
    }
    UpdateNumber(&cache[0], x, ColumnHeadY, "", 0, id);
    for (int r = 0; r < FlagRowCount; ++r)
      UpdateNumber(&cache[r + 1], x, FlagRows[r].Y, "", 0,
                   PropertyOf(row.Record, FlagRows[r].Property));
  }
}

}  // namespace

void InvalidateMonitorPanel() {
  for (NumberCache& n : LabelNumbers) n.Known = false;
  for (auto& column : ColumnNumbers)
    for (NumberCache& n : column) n.Known = false;
  IdentityKnown[0] = IdentityKnown[1] = false;
}

void ResetMonitorPanel() {
  InvalidateMonitorPanel();
  for (int16_t& k : KnownScreen) k = 0;
  AreaCount = 0;
}

void DrawMonitorPanel(int16_t current) {
  InvalidateMonitorPanel();
  UpdateMonitorPanel(current, nullptr, 0);
}

void UpdateMonitorPanel(int16_t current, const PanelArea* damaged, int damagedCount) {
  // The drag loops and the drawing pass leave other clip windows behind;
  // the panel belongs to the whole screen.
  FullClip();
  const int16_t screen[3] = {ScreenWidth, ScreenHeight, GraphicsState.CharHeight};
  if (screen[0] != KnownScreen[0] || screen[1] != KnownScreen[1] ||
      screen[2] != KnownScreen[2]) {
    InvalidateMonitorPanel();
    for (int k = 0; k < 3; ++k) KnownScreen[k] = screen[k];
  }
  TakeAreas(damaged, damagedCount);
  AnyChange = false;
  for (int r = 0; r < FlagRowCount; ++r)
    CurrentFlags[r] = GetProperty(current, FlagRows[r].Property);
  WalkPanel(Gather, current);
  // The tests' broken variant: gathering still says what changed, but the
  // areas are the caller's alone.
  if (DemoDroppedDamage == DemoDamageChanges) TakeAreas(damaged, damagedCount);
  // Nothing changed and nothing damaged: the screen is already what drawing
  // everything would leave.
  if (AnyChange || AreaCount != 0) WalkPanel(Draw, current);
}
