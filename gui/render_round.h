// Round-half-even of a value given as twice itself.
//
// Every halved position of the element look (caption centring, glyph
// geometry) is a whole number or a whole number and a half, so it is exact
// as an integer count of half pixels; rounding that count to whole pixels,
// halves to the even neighbour, gives the same result as a true division
// by 2.0 followed by banker's rounding.
#pragma once

#include <stdint.h>

inline int32_t RoundHalvesToEven(int32_t twice) {
  // Floor division by 2 that also holds for negative values.
  int32_t lower = (twice >= 0) ? twice / 2 : -((-twice + 1) / 2);
  if ((twice & 1) == 0) return lower;
  // Exactly between lower and lower + 1: take the even one.
  return (lower & 1) ? lower + 1 : lower;
}
