// The look of each element kind, from its properties.
#include "gui/elements.h"
#include "gui/render.h"
#include "gui/render_round.h"
#include "svga/raster.h"

namespace {

constexpr int32_t GlyphInk = 0x000000;  // symbols of the title-bar boxes
constexpr int16_t GripSize = 8;
constexpr int16_t IndicatorSize = 10;   // square of check and option boxes

// Everything DrawElement reads, taken once at the start.
struct ElementLook {
  int16_t id, kind, visible, shown, style, lmDown, value, windowState;
  int16_t x1, y1, x2, y2;
  int32_t foreColor, backColor, topLeftColor, bottomRightColor;
  const char* caption;
};

// Hit testing adds position and size without wrapping round; a far edge
// past the last coordinate stops there, so that a form of Left 100 and
// Width 32767 is drawn over the same columns that hit it. (The size is
// never negative here: such elements are not drawn.)
[[gnu::always_inline]] inline int16_t FarEdge(int16_t near, int16_t size) {
  const int edge = near + size;
  return int16_t(edge > INT16_MAX ? INT16_MAX : edge);
}

// Inlined into each of its two callers: DrawElement stays as it was.
[[gnu::always_inline]] inline ElementLook ReadLook(int16_t id) {
  ElementLook e;
  e.id = id;
  e.kind = GetProperty(id, PropKind);
  e.visible = GetProperty(id, PropVisible);
  e.shown = GetProperty(id, PropShown);
  e.style = GetProperty(id, PropStyle);
  e.lmDown = GetProperty(id, PropLMDown);
  e.value = GetProperty(id, PropValue);
  e.windowState = GetProperty(id, PropWindowState);
  // A form is placed on the screen; a control where the last layout pass
  // put it.
  bool form = e.kind == KindForm;
  e.x1 = GetProperty(id, form ? PropLeft : PropAbsLeft);
  e.y1 = GetProperty(id, form ? PropTop : PropAbsTop);
  e.x2 = FarEdge(e.x1, GetProperty(id, PropWidth));
  e.y2 = FarEdge(e.y1, GetProperty(id, PropHeight));
  e.foreColor = GetPropertyLong(id, PropForeColor);
  e.backColor = GetPropertyLong(id, PropBackColor);
  e.topLeftColor = GetPropertyLong(id, PropTopLeftColor);
  e.bottomRightColor = GetPropertyLong(id, PropBottomRightColor);
  e.caption = GetCaption(id);
  return e;
}

int16_t CaptionAlignment(const ElementLook& e) {
  return (e.style & StyleCentre) ? 1 : 0;
}

void DrawTitleBox(int16_t x, int16_t y1, int16_t glyph) {
  DrawGlyphBox(x, int16_t(y1 + 2), int16_t(TitleHeight - 4), glyph,
               ColorLight, ColorFace, GlyphInk, ColorShadow);
}

void DrawForm(const ElementLook& e) {
  const int16_t t = TitleHeight;
  DrawBevel(e.x1, e.y1, e.x2, e.y2, e.topLeftColor, e.backColor,
            e.bottomRightColor);

  // The title bar is blue only on the form that holds the focus.
  int32_t titleFill = (e.id == FormOf(FocusId)) ? ColorTitle : ColorShadow;
  DrawBevel(e.x1, e.y1, e.x2, int16_t(e.y1 + t), ColorLight, titleFill,
            ColorShadow);
  DrawText(int16_t(e.x1 + 3), int16_t(e.y1 + 3), e.caption, e.foreColor,
           titleFill);

  const int16_t closeX = int16_t(e.x2 - t + 2);
  const int16_t maxX = int16_t(e.x2 - 2 * t + 2);
  const int16_t minX = int16_t(e.x2 - 3 * t + 4);
  const bool maxAllowed = (e.style & StyleNoMax) == 0;
  if ((e.style & StyleNoClose) == 0) DrawTitleBox(closeX, e.y1, GlyphClose);
  if (maxAllowed && e.windowState == WindowNormal)
    DrawTitleBox(maxX, e.y1, GlyphMaximize);
  if (maxAllowed && e.windowState == WindowMaximized)
    DrawTitleBox(maxX, e.y1, GlyphRestore);
  // A minimised form can always be restored, whatever its style.
  if (e.windowState == WindowMinimized) DrawTitleBox(maxX, e.y1, GlyphRestore);
  if ((e.style & StyleNoMin) == 0 && e.windowState != WindowMinimized)
    DrawTitleBox(minX, e.y1, GlyphMinimize);

  if ((e.style & StyleNoSize) == 0 && e.windowState == WindowNormal)
    DrawGlyphBox(int16_t(e.x2 - GripSize), int16_t(e.y2 - GripSize), GripSize,
                 GlyphGrip, ColorLight, ColorFace, GlyphInk, ColorShadow);
}

void DrawButton(const ElementLook& e) {
  // Pressed: the edge colours change places and only the caption box's left
  // and top sides move in, so the caption shifts down and right.
  bool pressed = e.lmDown != 0;
  int16_t inset = pressed ? 4 : 2;
  DrawBevel(e.x1, e.y1, e.x2, e.y2,
            pressed ? e.bottomRightColor : e.topLeftColor, e.backColor,
            pressed ? e.topLeftColor : e.bottomRightColor);
  DrawCaption(int16_t(e.x1 + inset), int16_t(e.y1 + inset),
              int16_t(e.x2 - 2), int16_t(e.y2 - 2), e.caption,
              CaptionAlignment(e), e.foreColor, e.backColor);
}

void DrawFrame(const ElementLook& e) {
  if ((e.style & StyleNoBorder) == 0)
    DrawBevel(e.x1, e.y1, e.x2, e.y2, e.topLeftColor, e.backColor,
              e.bottomRightColor);
  DrawCaption(int16_t(e.x1 + 2), int16_t(e.y1 + 2), int16_t(e.x2 - 2),
              int16_t(e.y2 - 2), e.caption, CaptionAlignment(e), e.foreColor,
              e.backColor);
}

int16_t Larger(int16_t a, int16_t b) { return a > b ? a : b; }
int16_t Smaller(int16_t a, int16_t b) { return a < b ? a : b; }

// A frame's caption layout on a background that covers the whole label.
// The caption is cut to the label's rectangle, so whatever an old caption
// drew, the fill of the next repaint covers.
void DrawLabel(const ElementLook& e) {
  const int16_t left = GraphicsState.ClipLeft, top = GraphicsState.ClipTop;
  const int16_t right = GraphicsState.ClipRight;
  const int16_t bottom = GraphicsState.ClipBottom;
  // The clip window excludes its right and bottom: + 1 keeps the label's
  // last column and row.
  SetClipWindow(Larger(left, e.x1), Larger(top, e.y1),
                Smaller(right, FarEdge(e.x2, 1)), Smaller(bottom, FarEdge(e.y2, 1)));
  FillRect(e.x1, e.y1, e.x2, e.y2, e.backColor);
  DrawCaption(int16_t(e.x1 + 2), int16_t(e.y1 + 2), int16_t(e.x2 - 2),
              int16_t(e.y2 - 2), e.caption, CaptionAlignment(e), e.foreColor,
              e.backColor);
  SetClipWindow(left, top, right, bottom);
}

// A sunken field with one line of text, 4 pixels in and centred
// vertically as a one-line caption is. Text wider than the field shows
// its end, where typing goes; the caret stands after the last character
// while the box has the focus.
void DrawTextBox(const ElementLook& e) {
  DrawBevel(e.x1, e.y1, e.x2, e.y2, e.topLeftColor, e.backColor,
            e.bottomRightColor);
  const char* text = e.caption;
  int16_t length = 0;
  while (text[length] != 0) ++length;
  int16_t room = int16_t((e.x2 - e.x1 - 8) / 8);
  if (room < 0) room = 0;
  if (length > room) {
    text += length - room;
    length = room;
  }
  const int16_t x = int16_t(e.x1 + 4);
  const int16_t y =
      int16_t(RoundHalvesToEven(2 * int32_t(e.y1) + (e.y2 - e.y1) - 15));
  DrawText(x, y, text, e.foreColor, e.backColor);
  if (e.id == FocusId) {
    const int16_t caretX = int16_t(x + 8 * length);
    FillRect(caretX, int16_t(y + 1), caretX, int16_t(y + 14), e.foreColor);
  }
}

void DrawLabelOrTextBox(int16_t id) {
  const ElementLook e = ReadLook(id);
  if (e.kind == KindLabel)
    DrawLabel(e);
  else
    DrawTextBox(e);
}

// Check and option boxes differ only in the glyph of the set indicator.
void DrawIndicatorControl(const ElementLook& e, int16_t glyph) {
  if ((e.style & StyleNoBorder) == 0)
    DrawBevel(e.x1, e.y1, e.x2, e.y2, e.topLeftColor, e.backColor,
              e.bottomRightColor);
  int16_t sx = int16_t(e.x1 + 3), sy = int16_t(e.y1 + 3);
  if (e.value != 0)
    DrawGlyphBox(sx, sy, IndicatorSize, glyph, e.topLeftColor, e.backColor,
                 e.foreColor, e.bottomRightColor);
  else
    DrawBevel(sx, sy, int16_t(sx + IndicatorSize), int16_t(sy + IndicatorSize),
              e.topLeftColor, e.backColor, e.bottomRightColor);
  DrawCaption(int16_t(e.x1 + 16), int16_t(e.y1 + 2), int16_t(e.x2 - 2),
              int16_t(e.y2 - 2), e.caption, CaptionAlignment(e), e.foreColor,
              e.backColor);
}

}  // namespace

// Set by UseLabelAndTextBoxLooks: until then neither look is linked. Not
// static, so that the compiler cannot see its one value and call that
// directly.
void (*LabelAndTextBoxLook)(int16_t id) = nullptr;

void UseLabelAndTextBoxLooks() { LabelAndTextBoxLook = DrawLabelOrTextBox; }

void DrawElement(int16_t id) {
  if (id == 0 || GetProperty(id, PropDrawn) != 0) return;
  ElementLook e = ReadLook(id);
  if (!OccupiesArea(id)) e.kind = 0;  // an unknown kind or a negative size
  switch (e.kind) {
    case KindForm:
      if (e.visible != 0) DrawForm(e);
      break;
    case KindButton:
      if (e.shown != 0) DrawButton(e);
      break;
    case KindFrame:
      if (e.shown != 0) DrawFrame(e);
      break;
    case KindCheck:
      if (e.shown != 0) DrawIndicatorControl(e, GlyphCheck);
      break;
    case KindOptionBox:
      if (e.shown != 0) DrawIndicatorControl(e, GlyphDot);
      break;
    case KindLabel:
    case KindTextBox:
      if (e.shown != 0 && LabelAndTextBoxLook) LabelAndTextBoxLook(id);
      break;
    default:
      break;
  }
  SetProperty(id, PropDrawn, 1);
}
