// The DOS runtime's 64-bit shift helpers against the host compiler's own
// shifts: every count for values that put ones and zeros at both ends and
// across the halves' boundary.
#include "pc/dos/wide_shift.h"

#include <gtest/gtest.h>

namespace {

const uint64_t kValues[] = {
    0,
    1,
    0x8000000000000000ull,
    0xFFFFFFFFFFFFFFFFull,
    0x00000000FFFFFFFFull,
    0xFFFFFFFF00000000ull,
    0x0000000080000000ull,
    0x0000000100000000ull,
    0x123456789ABCDEF0ull,
    0xFEDCBA9876543210ull,
    0x7FFFFFFFFFFFFFFFull,
};

TEST(WideShift, EveryCountMatchesTheCompilersShifts) {
  for (uint64_t value : kValues) {
    for (int count = 0; count < 64; ++count) {
      SCOPED_TRACE(testing::Message() << std::hex << value << " by " << std::dec << count);
      EXPECT_EQ(wide_shift::ShiftLeft(value, count), value << count);
      EXPECT_EQ(wide_shift::ShiftRightLogical(value, count), value >> count);
      int64_t signed_value = (int64_t)value;
      EXPECT_EQ(wide_shift::ShiftRightArithmetic(signed_value, count), signed_value >> count);
    }
  }
}

}  // namespace
