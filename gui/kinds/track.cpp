// The track shared by scroll bars, sliders and progress bars.
#include "gui/kinds/track.h"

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

#include "gui/kinds.h"
#include "pc/platform.h"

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
