// Scroll bars: an arrow box at each end, a sunken track between them and a
// raised thumb on it, sized by the page. A press on an arrow steps by one,
// on the track pages towards the press, on the thumb drags it; a held arrow
// or track repeats, after a delay, while the mouse stays on that part. The
// bar holds the mouse (MouseHolder) from the press to the release, so a
// drag goes on off the bar. With the keyboard on, a focused bar takes the
// arrow keys, PgUp/PgDn and Home/End.
#include "gui/kinds/look.h"
#include "gui/kinds/track.h"
#include "gui/render.h"

namespace {

constexpr int16_t SmallestThumb = 8;

// A box at `along` across the bar, raised, or sunk while held.
void DrawArrow(const RangeRecord& r, const BarLayout& b, int16_t along, int16_t glyph,
               bool held, int32_t ink) {
  const int16_t x = r.Vertical ? b.across0 : along;
  const int16_t y = r.Vertical ? along : b.across0;
  DrawGlyphBox(x, y, b.box, glyph, held ? ColorShadow : ColorLight, ColorFace, ink,
               held ? ColorLight : ColorShadow);
}

}  // namespace

BarLayout ScrollBarLayout(const RangeRecord& r, int16_t left, int16_t top, int16_t right,
                          int16_t bottom, int16_t value) {
  BarLayout b;
  const bool vertical = r.Vertical != 0;
  b.along0 = vertical ? top : left;
  b.along1 = vertical ? bottom : right;
  b.across0 = vertical ? left : top;
  b.across1 = vertical ? right : bottom;
  b.box = int16_t(b.across1 - b.across0);
  // A bar shorter than two boxes shares its length between them.
  if (2 * b.box > b.along1 - b.along0) b.box = int16_t((b.along1 - b.along0) / 2);
  b.track.start = int16_t(b.along0 + b.box + 1);
  b.track.length = int16_t(b.along1 - b.along0 - 2 * b.box - 1);
  if (b.track.length < 0) b.track.length = 0;
  const int16_t thumb = ThumbForPage(b.track, r.Minimum, r.Maximum, r.Page, SmallestThumb);
  b.thumb = PlaceThumb(b.track, thumb, r.Minimum, r.Maximum, value);
  return b;
}

void DrawScrollBarParts(const RangeRecord& r, const BarLayout& b, int32_t ink,
                        int32_t topLeft, int32_t back, int32_t bottomRight) {
  DrawArrow(r, b, b.along0, r.Vertical ? GlyphUp : GlyphLeft, r.Part == PartBack, ink);
  DrawArrow(r, b, int16_t(b.along1 - b.box), r.Vertical ? GlyphDown : GlyphRight,
            r.Part == PartForward, ink);
  if (b.track.length <= 0) return;
  DrawAcross(r, b, b.track, topLeft, Halfway(back, ColorLight), bottomRight);
  if (b.thumb.length >= 3) DrawAcross(r, b, b.thumb, ColorLight, ColorFace, ColorShadow);
}

namespace {

BarLayout Layout(const Element& e, const RangeRecord& r) {
  return ScrollBarLayout(r, e.AbsLeft, e.AbsTop, FarEdge(e.AbsLeft, e.Width),
                         FarEdge(e.AbsTop, e.Height), GetProperty(e.Id, PropValue));
}

void DrawScrollBar(const ElementLook& e) {
  const RangeRecord* r = RangeOf(e.id);
  if (!r) return;
  DrawScrollBarParts(*r, Layout(*ElementTable[e.id].Record, *r), e.foreColor,
                     e.topLeftColor, e.backColor, e.bottomRightColor);
}

void ScrollBarMouse(int16_t id, int16_t x, int16_t y) {
  RangeRecord* r = RangeOf(id);
  if (r) TrackMouse(id, *r, Layout(*ElementTable[id].Record, *r), x, y);
}

}  // namespace

const KindEntry ScrollBarKind = {DrawScrollBar, HitsLaidOutRectangle, ScrollBarMouse,
                                 TrackKey, KindTakesFocus};

void CreateScrollBar(Element* record, RangeRecord* bar, int16_t parent, int16_t visible,
                     int16_t left, int16_t top, int16_t width, int16_t height) {
  RegisterKind(KindScrollBar, &ScrollBarKind);
  CreateControl(record, parent, KindScrollBar, visible, left, top, width, height, "");
  SetKindData(record->Id, bar);
  bar->Part = 0;
  // Names a range out of order and keeps the value inside the range.
  SetRange(record->Id, bar->Minimum, bar->Maximum, bar->Page);
}
