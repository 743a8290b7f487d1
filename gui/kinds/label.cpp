// Labels: a caption on a face of its own. Unlike a frame without border a
// label paints the whole of its rectangle, so a new caption leaves nothing
// of the old. No reaction of its own, and Tab passes it by.
#include "gui/kinds/look.h"
#include "gui/render.h"
#include "svga/raster.h"

namespace {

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

}  // namespace

const KindEntry LabelKind = {DrawLabel, HitsLaidOutRectangle, nullptr, nullptr, 0};

void CreateLabel(Element* record, int16_t parent, int16_t visible,
                 int16_t left, int16_t top, int16_t width, int16_t height,
                 const char* caption) {
  RegisterKind(KindLabel, &LabelKind);
  CreateControl(record, parent, KindLabel, visible, left, top, width, height,
                caption);
}
