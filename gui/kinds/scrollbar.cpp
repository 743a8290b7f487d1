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

BarLayout Layout(const Element& e, const RangeRecord& r) {
  BarLayout b;
  const bool vertical = r.Vertical != 0;
  b.along0 = vertical ? e.AbsTop : e.AbsLeft;
  b.along1 = FarEdge(b.along0, vertical ? e.Height : e.Width);
  b.across0 = vertical ? e.AbsLeft : e.AbsTop;
  b.across1 = FarEdge(b.across0, vertical ? e.Width : e.Height);
  b.box = int16_t(b.across1 - b.across0);
  // A bar shorter than two boxes shares its length between them.
  if (2 * b.box > b.along1 - b.along0) b.box = int16_t((b.along1 - b.along0) / 2);
  b.track.start = int16_t(b.along0 + b.box + 1);
  b.track.length = int16_t(b.along1 - b.along0 - 2 * b.box - 1);
  if (b.track.length < 0) b.track.length = 0;
  const int16_t thumb = ThumbForPage(b.track, r.Minimum, r.Maximum, r.Page, SmallestThumb);
  b.thumb = PlaceThumb(b.track, thumb, r.Minimum, r.Maximum, GetProperty(e.Id, PropValue));
  return b;
}

// A box at `along` across the bar, raised, or sunk while held.
void DrawArrow(const RangeRecord& r, const BarLayout& b, int16_t along, int16_t glyph,
               bool held, int32_t ink) {
  const int16_t x = r.Vertical ? b.across0 : along;
  const int16_t y = r.Vertical ? along : b.across0;
  DrawGlyphBox(x, y, b.box, glyph, held ? ColorShadow : ColorLight, ColorFace, ink,
               held ? ColorLight : ColorShadow);
}

void DrawScrollBar(const ElementLook& e) {
  const RangeRecord* r = RangeOf(e.id);
  if (!r) return;
  const BarLayout b = Layout(*ElementTable[e.id].Record, *r);
  DrawArrow(*r, b, b.along0, r->Vertical ? GlyphUp : GlyphLeft, r->Part == PartBack,
            e.foreColor);
  DrawArrow(*r, b, int16_t(b.along1 - b.box), r->Vertical ? GlyphDown : GlyphRight,
            r->Part == PartForward, e.foreColor);
  if (b.track.length <= 0) return;
  DrawAcross(*r, b, b.track, e.topLeftColor, Halfway(e.backColor, ColorLight),
             e.bottomRightColor);
  if (b.thumb.length >= 3) DrawAcross(*r, b, b.thumb, ColorLight, ColorFace, ColorShadow);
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
