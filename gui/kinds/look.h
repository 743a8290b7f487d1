// What the looks of the kinds share: the far edge of a rectangle, caption
// alignment from Style, and the indicator of check and option boxes.
#pragma once

#include <stdint.h>

#include "gui/elements.h"
#include "gui/kinds.h"

// Hit testing adds position and size without wrapping round; a far edge
// past the last coordinate stops there, so that a form of Left 100 and
// Width 32767 is drawn over the same columns that hit it. (The size is
// never negative here: such elements are not drawn.)
[[gnu::always_inline]] inline int16_t FarEdge(int16_t near, int16_t size) {
  const int edge = near + size;
  return int16_t(edge > INT16_MAX ? INT16_MAX : edge);
}

inline int16_t CaptionAlignment(const ElementLook& e) {
  return (e.style & StyleCentre) ? 1 : 0;
}

// Check and option boxes differ only in the glyph of the set indicator
// (gui/kinds/indicator.cpp).
void DrawIndicatorControl(const ElementLook& e, int16_t glyph);
