// Progress bars: a sunken track filled from its start (the left, or the
// bottom when vertical) in the title colour, as far as the value goes
// through the range. Hit like any control, but with no reaction of its own
// and never stopped at by Tab. It shares the track code of scroll bars.
#include "gui/kinds/look.h"
#include "gui/kinds/track.h"
#include "gui/render.h"
#include "svga/raster.h"

namespace {

void DrawProgressBar(const ElementLook& e) {
  const RangeRecord* r = RangeOf(e.id);
  if (!r) return;
  DrawBevel(e.x1, e.y1, e.x2, e.y2, e.topLeftColor, e.backColor, e.bottomRightColor);
  const bool vertical = r->Vertical != 0;
  // Inside the bevel's edges.
  const TrackSpan inside = vertical ? TrackSpan{int16_t(e.y1 + 1), int16_t(e.y2 - e.y1 - 1)}
                                    : TrackSpan{int16_t(e.x1 + 1), int16_t(e.x2 - e.x1 - 1)};
  const int16_t filled = FilledLength(inside, r->Minimum, r->Maximum, e.value);
  if (filled <= 0) return;
  if (vertical)
    FillRect(int16_t(e.x1 + 1), int16_t(e.y2 - filled), int16_t(e.x2 - 1), int16_t(e.y2 - 1),
             ColorTitle);
  else
    FillRect(int16_t(e.x1 + 1), int16_t(e.y1 + 1), int16_t(e.x1 + filled), int16_t(e.y2 - 1),
             ColorTitle);
}

}  // namespace

const KindEntry ProgressBarKind = {DrawProgressBar, HitsLaidOutRectangle, nullptr, nullptr, 0};

void CreateProgressBar(Element* record, RangeRecord* bar, int16_t parent, int16_t visible,
                       int16_t left, int16_t top, int16_t width, int16_t height) {
  RegisterKind(KindProgressBar, &ProgressBarKind);
  CreateControl(record, parent, KindProgressBar, visible, left, top, width, height, "");
  SetKindData(record->Id, bar);
  SetRange(record->Id, bar->Minimum, bar->Maximum, bar->Page);
}
