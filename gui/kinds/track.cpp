// The track shared by scroll bars, sliders and progress bars.
#include "gui/kinds/track.h"

#include "gui/kinds.h"
#include "gui/render.h"
#include "mouse/mouse.h"
#include "pc/platform.h"

int16_t ClampToRange(int32_t value, int16_t minimum, int16_t maximum) {
  if (value > maximum) value = maximum;
  if (value < minimum) value = minimum;
  return static_cast<int16_t>(value);
}

TrackSpan PlaceThumb(TrackSpan track, int16_t thumb, int16_t minimum,
                     int16_t maximum, int16_t value) {
  if (thumb > track.length) thumb = track.length;
  if (thumb < 0) thumb = 0;
  const int32_t range = int32_t(maximum) - minimum;
  const int32_t travel = track.length - thumb;
  int32_t offset = 0;
  if (range > 0)
    offset = (travel * (int32_t(ClampToRange(value, minimum, maximum)) - minimum) +
              range / 2) / range;
  return TrackSpan{static_cast<int16_t>(track.start + offset), thumb};
}

int16_t ValueAtThumb(TrackSpan track, int16_t thumb, int16_t minimum,
                     int16_t maximum, int16_t thumbStart) {
  if (thumb > track.length) thumb = track.length;
  const int32_t range = int32_t(maximum) - minimum;
  const int32_t travel = track.length - thumb;
  if (range <= 0 || travel <= 0) return ClampToRange(minimum, minimum, maximum);
  int32_t offset = int32_t(thumbStart) - track.start;
  if (offset < 0) offset = 0;
  if (offset > travel) offset = travel;
  return ClampToRange(minimum + (offset * range + travel / 2) / travel, minimum, maximum);
}

int16_t ThumbForPage(TrackSpan track, int16_t minimum, int16_t maximum,
                     int16_t page, int16_t smallest) {
  const int32_t range = int32_t(maximum) - minimum;
  int32_t thumb = track.length;
  if (range > 0 && page >= 0) thumb = int32_t(track.length) * page / (range + page);
  if (thumb < smallest) thumb = smallest;
  if (thumb > track.length) thumb = track.length;
  return static_cast<int16_t>(thumb < 0 ? 0 : thumb);
}

int16_t FilledLength(TrackSpan track, int16_t minimum, int16_t maximum,
                     int16_t value) {
  const int32_t range = int32_t(maximum) - minimum;
  if (range <= 0 || track.length <= 0) return 0;
  const int32_t part = int32_t(ClampToRange(value, minimum, maximum)) - minimum;
  return static_cast<int16_t>(int32_t(track.length) * part / range);
}

// ---- The range of a kind on a track --------------------------------------

void SetRange(int16_t id, int16_t minimum, int16_t maximum, int16_t page) {
  RangeRecord* range = static_cast<RangeRecord*>(KindData(id));
  if (!range) return;
  if (minimum > maximum) {
    DebugReport("a range whose minimum is above its maximum: the ends are swapped");
    const int16_t low = maximum;
    maximum = minimum;
    minimum = low;
  }
  if (page < 0) {
    DebugReport("a negative page: it is taken as 0");
    page = 0;
  }
  range->Minimum = minimum;
  range->Maximum = maximum;
  range->Page = page;
  SetProperty(id, PropValue, ClampToRange(GetProperty(id, PropValue), minimum, maximum));
  MarkForRedraw(id);
}

void SetRangeValue(int16_t id, int16_t value) {
  const RangeRecord* range = static_cast<const RangeRecord*>(KindData(id));
  if (!range) return;
  if (value < range->Minimum || value > range->Maximum)
    DebugReport("a value outside its range: it is kept at the nearer end");
  SetProperty(id, PropValue, ClampToRange(value, range->Minimum, range->Maximum));
  MarkForRedraw(id);
}

// ---- The mouse and the keys on a track -------------------------------------

namespace {

constexpr int32_t RepeatDelay = 40;    // hundredths of a second before the first repeat
constexpr int32_t RepeatInterval = 6;  // and between repeats

int16_t Along(const RangeRecord& r, int16_t x, int16_t y) { return r.Vertical ? y : x; }

TrackPart PartAt(const BarLayout& b, int16_t along) {
  if (b.box > 0 && along <= b.along0 + b.box) return PartBack;
  if (b.box > 0 && along >= b.along1 - b.box) return PartForward;
  if (along < b.thumb.start) return PartPageBack;
  if (along >= b.thumb.start + b.thumb.length) return PartPageForward;
  return PartThumb;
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

void StepBy(int16_t id, const RangeRecord& r, TrackPart part) {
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
  StepBy(id, r, static_cast<TrackPart>(r.Part));
  r.RepeatAt = now + RepeatInterval;
}

}  // namespace

void TrackMouse(int16_t id, RangeRecord& r, const BarLayout& b, int16_t x, int16_t y) {
  const int16_t along = Along(r, x, y);
  if (MouseHolder == id) {
    // The buttons of the pass's sample, which its flags were made from: a
    // release that arrived after the sample lets go with the sample that
    // shows it, not before (the focus would then see a hold without a
    // holder and drop).
    const int16_t buttons = PassInput ? PassInput->Buttons : int16_t(GetMouseButtons());
    if ((buttons & 1) == 0)
      LetGo(id, r);
    else
      FollowHeld(id, r, b, x, y);
    return;
  }
  if (GetProperty(id, PropLMDown) == 0 || b.track.length < 0) return;
  const TrackPart part = PartAt(b, along);
  r.Part = part;
  MouseHolder = id;
  if (part == PartThumb) {
    r.Grip = int16_t(along - b.thumb.start);
  } else {
    StepBy(id, r, part);
    r.RepeatAt = Hundredths() + RepeatDelay;
  }
  MarkForRedraw(id);
}

bool TrackKey(int16_t id, uint16_t key) {
  RangeRecord* r = RangeOf(id);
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


RangeRecord* RangeOf(int16_t id) { return static_cast<RangeRecord*>(KindData(id)); }

int32_t Halfway(int32_t a, int32_t b) { return ((a & 0xFEFEFE) >> 1) + ((b & 0xFEFEFE) >> 1); }

void DrawAcross(const RangeRecord& r, const BarLayout& b, TrackSpan span, int32_t topLeft,
                int32_t fill, int32_t bottomRight) {
  const int16_t last = int16_t(span.start + span.length - 1);
  if (r.Vertical)
    DrawBevel(b.across0, span.start, b.across1, last, topLeft, fill, bottomRight);
  else
    DrawBevel(span.start, b.across0, last, b.across1, topLeft, fill, bottomRight);
}
