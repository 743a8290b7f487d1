// The 64-bit shifts by a count known only at run time, made of 32-bit
// halves. Code built for size (-Oz) calls __ashldi3, __lshrdi3 and
// __ashrdi3 for them in place of inline code; pc/dos/runtime.cpp defines
// those with these procedures. No 64-bit shift is written here, so the
// compiler cannot turn a helper back into a call to itself. Plain C++, so
// the host's tests compare them with its own shifts. A count is 0 to 63,
// as for the shift operators.
#pragma once

#include <stdint.h>

namespace wide_shift {

union Halves {
  uint64_t whole;
  struct {
    uint32_t low, high;  // little-endian
  } half;
};

inline uint64_t ShiftLeft(uint64_t value, int count) {
  Halves v{value}, r{0};
  if (count >= 32) {
    r.half.high = v.half.low << (count - 32);
  } else if (count > 0) {
    r.half.high = v.half.high << count | v.half.low >> (32 - count);
    r.half.low = v.half.low << count;
  } else {
    r = v;
  }
  return r.whole;
}

inline uint64_t ShiftRightLogical(uint64_t value, int count) {
  Halves v{value}, r{0};
  if (count >= 32) {
    r.half.low = v.half.high >> (count - 32);
  } else if (count > 0) {
    r.half.low = v.half.low >> count | v.half.high << (32 - count);
    r.half.high = v.half.high >> count;
  } else {
    r = v;
  }
  return r.whole;
}

// The sign bit fills the vacated places.
inline int64_t ShiftRightArithmetic(int64_t value, int count) {
  Halves v{(uint64_t)value}, r{0};
  int32_t high = (int32_t)v.half.high;
  if (count >= 32) {
    r.half.low = (uint32_t)(high >> (count - 32));
    r.half.high = (uint32_t)(high >> 31);
  } else if (count > 0) {
    r.half.low = v.half.low >> count | v.half.high << (32 - count);
    r.half.high = (uint32_t)(high >> count);
  } else {
    r = v;
  }
  return (int64_t)r.whole;
}

}  // namespace wide_shift
