#include "far_side.h"

#include <stdarg.h>

int32_t FarWeighted(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  return a + 2 * b + 3 * c + 4 * d + 5 * e;
}

Triple FarTriple(int32_t seed) { return {seed, seed * 10, seed * 100}; }

int32_t FarSum(int count, ...) {
  va_list list;
  va_start(list, count);
  int32_t sum = 0;
  for (int i = 0; i < count; ++i) sum += va_arg(list, int32_t);
  va_end(list);
  return sum;
}

int32_t FarDescend(NearStep step, int32_t depth) { return depth == 0 ? 0 : step(depth - 1) + 1; }

static int32_t Double(int32_t value) { return value * 2; }
Doubler FarDoubler() { return &Double; }

int32_t FarConstructed;
namespace {
struct Constructor {
  Constructor() { FarConstructed = 1234; }
} constructor;
}  // namespace

int32_t Shape::Area() const { return side * side; }
Shape* FarShape() {
  static Shape shape;
  return &shape;
}
