// Frames: a sunken box (unless StyleNoBorder) with a caption, holding other
// controls. No reaction of its own, and Tab passes it by.
#include "gui/kinds/look.h"
#include "gui/render.h"

namespace {

void DrawFrame(const ElementLook& e) {
  if ((e.style & StyleNoBorder) == 0)
    DrawBevel(e.x1, e.y1, e.x2, e.y2, e.topLeftColor, e.backColor,
              e.bottomRightColor);
  DrawCaption(int16_t(e.x1 + 2), int16_t(e.y1 + 2), int16_t(e.x2 - 2),
              int16_t(e.y2 - 2), e.caption, CaptionAlignment(e), e.foreColor,
              e.backColor);
}

}  // namespace

const KindEntry FrameKind = {DrawFrame, HitsLaidOutRectangle, nullptr, nullptr, 0};
