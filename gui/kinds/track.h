// The track that scroll bars, sliders and progress bars share: a range of
// values laid along a run of pixels, a thumb on it, and the way back from a
// position on the track to a value. All of it along one axis, in screen
// pixels, with 32-bit arithmetic so that no range or length overflows.
#pragma once

#include <stdint.h>

#include "gui/elements.h"

// A run of pixels along the track's axis: the first pixel and how many.
struct TrackSpan {
  int16_t start, length;
};

// Value kept inside minimum..maximum (minimum when the range is empty or
// out of order).
int16_t ClampToRange(int32_t value, int16_t minimum, int16_t maximum);

// The thumb on track: `thumb` pixels long (at most the track), placed so
// that minimum puts it at the track's start and maximum at its end.
TrackSpan PlaceThumb(TrackSpan track, int16_t thumb, int16_t minimum,
                     int16_t maximum, int16_t value);

// The value that puts the thumb's start at `thumbStart` (rounded to the
// nearest, clamped to the range): the inverse of PlaceThumb.
int16_t ValueAtThumb(TrackSpan track, int16_t thumb, int16_t minimum,
                     int16_t maximum, int16_t thumbStart);

// A thumb sized by the page: the share of the track that page is of all
// there is (range plus page), at least `smallest` pixels and at most the
// track.
int16_t ThumbForPage(TrackSpan track, int16_t minimum, int16_t maximum,
                     int16_t page, int16_t smallest);

// The part of a filled bar (a progress bar) that value fills: how many of
// the track's pixels, from its start.
int16_t FilledLength(TrackSpan track, int16_t minimum, int16_t maximum,
                     int16_t value);

// ---- What the kinds on a track share beyond the arithmetic ---------------

// What a point of a bar is, and what the left button holds (RangeRecord's
// Part): an arrow box at either end, the track before or after the thumb,
// the thumb.
enum TrackPart : int16_t {
  PartNone, PartBack, PartForward, PartPageBack, PartPageForward, PartThumb
};

// A bar along its axis (first and last pixel, both included) and across,
// the size of the arrow boxes at its ends (0 for none), the track and the
// thumb on it.
struct BarLayout {
  int16_t along0, along1, across0, across1, box;
  TrackSpan track, thumb;
};

// The RangeRecord of element id, null when it has none.
RangeRecord* RangeOf(int16_t id);

// Each channel of two colours halfway between them (the tracks' fill).
int32_t Halfway(int32_t a, int32_t b);

// A bevel over a span of the bar's axis, across the whole bar.
void DrawAcross(const RangeRecord& r, const BarLayout& b, TrackSpan span, int32_t topLeft,
                int32_t fill, int32_t bottomRight);

// The mouse on a bar laid out as b: a press on an arrow steps by one, on
// the track pages towards the press, on the thumb takes it; the bar then
// holds the mouse (MouseHolder) until the release, the thumb following the
// mouse along the axis and a held arrow or track repeating, after a delay,
// while the mouse stays on it. Change is raised whenever the value moves.
void TrackMouse(int16_t id, RangeRecord& r, const BarLayout& b, int16_t x, int16_t y);

// The keys of a focused bar: the arrows step by one, PgUp and PgDn by a
// page, Home and End go to the ends (by scan code, so the grey keys count
// too). True for these keys.
bool TrackKey(int16_t id, uint16_t key);

// ---- A scroll bar's parts, for the kinds that carry one ---------------------

// The layout of a scroll bar over (left, top)-(right, bottom), both corners
// included, at `value`: an arrow box at each end as thick as the bar, the
// track between them, the thumb on it sized by the page.
BarLayout ScrollBarLayout(const RangeRecord& r, int16_t left, int16_t top, int16_t right,
                          int16_t bottom, int16_t value);
// Paints a bar laid out as b: the arrows (sunk while held) with glyphs in
// ink, the track in the sunken colours with a fill between back and the
// light colour, the raised thumb.
void DrawScrollBarParts(const RangeRecord& r, const BarLayout& b, int32_t ink,
                        int32_t topLeft, int32_t back, int32_t bottomRight);
