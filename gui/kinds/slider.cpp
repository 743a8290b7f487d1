// Sliders: a sunken groove along the middle and a raised thumb of fixed
// size that stands for the value. The thumb drags; a press on the groove
// pages towards the press, repeating while held; with the keyboard on, a
// focused slider takes the arrow keys, PgUp/PgDn and Home/End. All of it is
// the track code that scroll bars use (gui/kinds/track.cpp).
#include "gui/kinds/look.h"
#include "gui/kinds/track.h"
#include "gui/render.h"
#include "svga/raster.h"

namespace {

constexpr int16_t ThumbLength = 11;  // along the axis
constexpr int16_t GrooveWidth = 4;   // across it

// The thumb travels the whole length; the groove runs under its middle.
BarLayout Layout(const Element& e, const RangeRecord& r) {
  BarLayout b;
  const bool vertical = r.Vertical != 0;
  b.along0 = vertical ? e.AbsTop : e.AbsLeft;
  b.along1 = FarEdge(b.along0, vertical ? e.Height : e.Width);
  b.across0 = vertical ? e.AbsLeft : e.AbsTop;
  b.across1 = FarEdge(b.across0, vertical ? e.Width : e.Height);
  b.box = 0;
  b.track.start = b.along0;
  b.track.length = int16_t(b.along1 - b.along0 + 1);
  b.thumb = PlaceThumb(b.track, ThumbLength, r.Minimum, r.Maximum, GetProperty(e.Id, PropValue));
  return b;
}

void DrawSlider(const ElementLook& e) {
  const RangeRecord* r = RangeOf(e.id);
  if (!r) return;
  const BarLayout b = Layout(*ElementTable[e.id].Record, *r);
  // The slider's own face first: the thumb moves over it.
  FillRect(e.x1, e.y1, e.x2, e.y2, e.backColor);
  BarLayout groove = b;
  const int16_t middle = int16_t((b.across0 + b.across1) / 2);
  groove.across0 = int16_t(middle - GrooveWidth / 2);
  groove.across1 = int16_t(groove.across0 + GrooveWidth - 1);
  const TrackSpan run = {int16_t(b.along0 + ThumbLength / 2),
                         int16_t(b.track.length - 2 * (ThumbLength / 2))};
  if (run.length > 0)
    DrawAcross(*r, groove, run, e.topLeftColor, Halfway(e.backColor, ColorLight),
               e.bottomRightColor);
  if (b.thumb.length >= 3) DrawAcross(*r, b, b.thumb, ColorLight, ColorFace, ColorShadow);
}

void SliderMouse(int16_t id, int16_t x, int16_t y) {
  RangeRecord* r = RangeOf(id);
  if (r) TrackMouse(id, *r, Layout(*ElementTable[id].Record, *r), x, y);
}

}  // namespace

const KindEntry SliderKind = {DrawSlider, HitsLaidOutRectangle, SliderMouse, TrackKey,
                              KindTakesFocus};

void CreateSlider(Element* record, RangeRecord* slider, int16_t parent, int16_t visible,
                  int16_t left, int16_t top, int16_t width, int16_t height) {
  RegisterKind(KindSlider, &SliderKind);
  CreateControl(record, parent, KindSlider, visible, left, top, width, height, "");
  SetKindData(record->Id, slider);
  slider->Part = 0;
  SetRange(record->Id, slider->Minimum, slider->Maximum, slider->Page);
}
