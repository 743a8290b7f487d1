// The track that scroll bars, sliders and progress bars share: a range of
// values laid along a run of pixels, a thumb on it, and the way back from a
// position on the track to a value. All of it along one axis, in screen
// pixels, with 32-bit arithmetic so that no range or length overflows.
#pragma once

#include <stdint.h>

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
