// The event monitor panel: the focused element, the element under the
// mouse, and the event flags of the current element and of ids 1-20, printed
// at the lower left of the screen in every pass.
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

struct FlagRow {
  int16_t Y;
  const char* Label;  // 11 characters, so the numbers line up
  int16_t Property;
};

constexpr FlagRow FlagRows[15] = {
    {345, "LostFocus  ", PropLostFocus},  {360, "GotFocus   ", PropGotFocus},
    {375, "LMHold     ", PropLMHold},     {390, "RMHold     ", PropRMHold},
    {405, "LMDown     ", PropLMDown},     {420, "RMDown     ", PropRMDown},
    {435, "LMUp       ", PropLMUp},       {450, "RMUp       ", PropRMUp},
    {465, "LMClick    ", PropLMClick},    {480, "RMClick    ", PropRMClick},
    {495, "LMDblClick ", PropLMDblClick}, {510, "RMDblClick ", PropRMDblClick},
    {525, "KeyPress   ", PropKeyPress},   {540, "MMove      ", PropMMove},
    {555, "Change     ", PropChange},
};

// One row of the panel; the longest, an identity row with a caption of
// CaptionMaxLength bytes, fits.
typedef TextLine<192> Text;

// A sign column, then the digits: " 0", "-1", " 12", so that one-digit
// flags fill exactly two cells whatever their sign.
void AppendNumber(Text* text, int16_t value) {
  AppendChar(text, value < 0 ? '-' : ' ');
  AppendDecimal(text, static_cast<uint32_t>(value < 0 ? -static_cast<int32_t>(value) : value));
}

void DrawPanelText(int16_t x, int16_t y, const Text& text) {
  DrawText(x, y, text.Bytes, PanelText, PanelBackground);
}

// "Focus   ID: 4 Button 1" and the like; the six trailing spaces blank out
// the tail of a longer caption shown there before.
void DrawIdentityRow(int16_t y, const char* label, int16_t id) {
  Text text;
  StartLine(&text);
  AppendText(&text, label);
  AppendNumber(&text, id);
  AppendText(&text, " ");
  AppendText(&text, GetCaption(id));
  AppendText(&text, "      ");
  DrawPanelText(0, y, text);
}

void DrawNumber(int16_t x, int16_t y, int16_t value) {
  Text text;
  StartLine(&text);
  AppendNumber(&text, value);
  DrawPanelText(x, y, text);
}

}  // namespace

void DrawMonitorPanel(int16_t current) {
  // The drag loops and the drawing pass leave other clip windows behind;
  // the panel belongs to the whole screen.
  SetClipWindow(0, 0, ScreenWidth, ScreenHeight);

  DrawIdentityRow(FocusRowY, "Focus   ID:", FocusId);
  DrawIdentityRow(CurrentRowY, "Current ID:", current);

  for (const FlagRow& row : FlagRows) {
    Text text;
    StartLine(&text);
    AppendText(&text, row.Label);
    AppendNumber(&text, GetProperty(current, row.Property));
    DrawPanelText(0, row.Y, text);
  }

  for (int16_t id = 1; id <= LastShownId; ++id) {
    if (ElementTable[id].Used == 0) continue;
    const int16_t x = static_cast<int16_t>(ColumnStep * id + FirstColumnX);
    DrawNumber(x, ColumnHeadY, id);
    for (const FlagRow& row : FlagRows) {
      DrawNumber(x, row.Y, GetProperty(id, row.Property));
    }
  }
}
