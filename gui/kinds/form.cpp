// Forms: a window with a title bar (in the active colour on the form that
// holds the focus), up to three title-bar boxes and a size grip. Hit
// anywhere strictly inside its rectangle on the screen; the mouse reaction
// is the window actions (gui/elements_window.cpp).
#include "gui/kinds/look.h"
#include "gui/render.h"
#include "svga/raster.h"

namespace {

constexpr int32_t GlyphInk = 0x000000;  // symbols of the title-bar boxes
constexpr int16_t GripSize = 8;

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

// A form is placed on the screen by Left and Top, not by a layout.
bool HitForm(int16_t id, int16_t x, int16_t y) {
  const Element& e = *ElementTable[id].Record;
  return e.Left < x && x < e.Left + e.Width && e.Top < y && y < e.Top + e.Height;
}

void FormMouse(int16_t id, int16_t x, int16_t y) {
  const Element& e = *ElementTable[id].Record;
  WindowActions(id, x, y, e.Width, e.Height);
}

}  // namespace

const KindEntry FormKind = {DrawForm, HitForm, FormMouse, nullptr, 0};
