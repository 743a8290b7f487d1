// The look that check boxes and option boxes share: a box (unless
// StyleNoBorder), a small square that holds the kind's glyph while Value is
// set, and the caption to its right.
#include "gui/kinds/look.h"
#include "gui/render.h"

static constexpr int16_t IndicatorSize = 10;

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
