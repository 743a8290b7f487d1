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
#include "mouse/mouse.h"
#include "pc/platform.h"

namespace {

// What a point of the bar is, and what the left button holds.
enum Part : int16_t { PartNone, PartBack, PartForward, PartPageBack, PartPageForward, PartThumb };

constexpr int16_t SmallestThumb = 8;
constexpr int32_t RepeatDelay = 40;     // hundredths of a second before the first repeat
constexpr int32_t RepeatInterval = 6;  // and between repeats

// The bar along its axis (first and last pixel, both included) and across,
// the arrow boxes' size, the track between them and the thumb on it.
struct BarLayout {
  int16_t along0, along1, across0, across1, box;
  TrackSpan track, thumb;
};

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

RangeRecord* RecordOf(int16_t id) { return static_cast<RangeRecord*>(KindData(id)); }

int16_t Along(const RangeRecord& r, int16_t x, int16_t y) { return r.Vertical ? y : x; }

Part PartAt(const BarLayout& b, int16_t along) {
  if (along <= b.along0 + b.box) return PartBack;
  if (along >= b.along1 - b.box) return PartForward;
  if (along < b.thumb.start) return PartPageBack;
  if (along >= b.thumb.start + b.thumb.length) return PartPageForward;
  return PartThumb;
}

// A box at `along` across the bar, raised, or sunk while held.
void DrawArrow(const RangeRecord& r, const BarLayout& b, int16_t along, int16_t glyph,
               bool held, int32_t ink) {
  const int16_t x = r.Vertical ? b.across0 : along;
  const int16_t y = r.Vertical ? along : b.across0;
  DrawGlyphBox(x, y, b.box, glyph, held ? ColorShadow : ColorLight, ColorFace, ink,
               held ? ColorLight : ColorShadow);
}

// A bevel over a span of the axis, across the whole bar.
void DrawAcross(const RangeRecord& r, const BarLayout& b, TrackSpan span, int32_t topLeft,
                int32_t fill, int32_t bottomRight) {
  const int16_t last = int16_t(span.start + span.length - 1);
  if (r.Vertical)
    DrawBevel(b.across0, span.start, b.across1, last, topLeft, fill, bottomRight);
  else
    DrawBevel(span.start, b.across0, last, b.across1, topLeft, fill, bottomRight);
}

// The track is lighter than the face, so that the thumb stands out on it:
// each channel halfway to the lit edges' colour.
int32_t Halfway(int32_t a, int32_t b) { return ((a & 0xFEFEFE) >> 1) + ((b & 0xFEFEFE) >> 1); }

void DrawScrollBar(const ElementLook& e) {
  const RangeRecord* r = RecordOf(e.id);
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

int32_t Hundredths() {
  TimeOfDay time;
  GetTimeOfDay(&time);
  return ((int32_t(time.hours) * 60 + time.minutes) * 60 + time.seconds) * 100 +
         time.hundredths;
}

// The value moved to `value` (kept in the range): Change and a redraw when
// it moved.
void MoveValue(int16_t id, const RangeRecord& r, int32_t value) {
  const int16_t moved = ClampToRange(value, r.Minimum, r.Maximum);
  if (moved == GetProperty(id, PropValue)) return;
  SetProperty(id, PropValue, moved);
  SetProperty(id, PropChange, FlagOn);
  MarkForRedraw(id);
}

int16_t PageOf(const RangeRecord& r) { return r.Page > 0 ? r.Page : 1; }

void StepBy(int16_t id, const RangeRecord& r, Part part) {
  const int32_t value = GetProperty(id, PropValue);
  switch (part) {
    case PartBack: MoveValue(id, r, value - 1); break;
    case PartForward: MoveValue(id, r, value + 1); break;
    case PartPageBack: MoveValue(id, r, value - PageOf(r)); break;
    case PartPageForward: MoveValue(id, r, value + PageOf(r)); break;
    default: break;
  }
}

void LetGo(int16_t id, RangeRecord& r) {
  MouseHolder = 0;
  r.Part = PartNone;
  MarkForRedraw(id);
}

// While held: the thumb follows the mouse along the axis; an arrow or the
// track repeats while the mouse stays on the part it pressed (a track
// press thus stops once the thumb reaches the mouse).
void FollowHeld(int16_t id, RangeRecord& r, const BarLayout& b, int16_t x, int16_t y) {
  const int16_t along = Along(r, x, y);
  if (r.Part == PartThumb) {
    MoveValue(id, r, ValueAtThumb(b.track, b.thumb.length, r.Minimum, r.Maximum,
                                  int16_t(along - r.Grip)));
    return;
  }
  const int32_t now = Hundredths();
  // A RepeatAt far ahead is one from before midnight.
  if (now < r.RepeatAt && r.RepeatAt - now < RepeatDelay + 1) return;
  const int16_t across = r.Vertical ? x : y;
  if (across < b.across0 || across > b.across1 || PartAt(b, along) != r.Part) return;
  StepBy(id, r, static_cast<Part>(r.Part));
  r.RepeatAt = now + RepeatInterval;
}

void ScrollBarMouse(int16_t id, int16_t x, int16_t y) {
  RangeRecord* r = RecordOf(id);
  if (!r) return;
  const BarLayout b = Layout(*ElementTable[id].Record, *r);
  const int16_t along = Along(*r, x, y);
  if (MouseHolder == id) {
    if ((GetMouseButtons() & 1) == 0)
      LetGo(id, *r);
    else
      FollowHeld(id, *r, b, x, y);
    return;
  }
  if (GetProperty(id, PropLMDown) == 0 || b.track.length < 0) return;
  const Part part = PartAt(b, along);
  r->Part = part;
  MouseHolder = id;
  if (part == PartThumb) {
    r->Grip = int16_t(along - b.thumb.start);
  } else {
    StepBy(id, *r, part);
    r->RepeatAt = Hundredths() + RepeatDelay;
  }
  MarkForRedraw(id);
}

// Keys by their scan codes, so that the grey keys count too.
bool ScrollBarKey(int16_t id, uint16_t key) {
  RangeRecord* r = RecordOf(id);
  if (!r) return false;
  const int32_t value = GetProperty(id, PropValue);
  switch (key >> 8) {
    case 0x48: case 0x4B: MoveValue(id, *r, value - 1); return true;            // Up, Left
    case 0x50: case 0x4D: MoveValue(id, *r, value + 1); return true;            // Down, Right
    case 0x49: MoveValue(id, *r, value - PageOf(*r)); return true;              // PgUp
    case 0x51: MoveValue(id, *r, value + PageOf(*r)); return true;              // PgDn
    case 0x47: MoveValue(id, *r, r->Minimum); return true;                      // Home
    case 0x4F: MoveValue(id, *r, r->Maximum); return true;                      // End
    default: return false;
  }
}

}  // namespace

const KindEntry ScrollBarKind = {DrawScrollBar, HitsLaidOutRectangle, ScrollBarMouse,
                                 ScrollBarKey, KindTakesFocus};

void CreateScrollBar(Element* record, RangeRecord* bar, int16_t parent, int16_t visible,
                     int16_t left, int16_t top, int16_t width, int16_t height) {
  RegisterKind(KindScrollBar, &ScrollBarKind);
  CreateControl(record, parent, KindScrollBar, visible, left, top, width, height, "");
  SetKindData(record->Id, bar);
  bar->Part = PartNone;
  // Names a range out of order and keeps the value inside the range.
  SetRange(record->Id, bar->Minimum, bar->Maximum, bar->Page);
}
