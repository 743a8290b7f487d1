// The far side of FARCALLS.EXE: functions of a movable library, which the
// program's link puts in the second code segment, with every way of
// calling across that the compiled code has.
#pragma once

#include <stdint.h>

struct Triple {
  int32_t a, b, c;
};

// Register and stack arguments both ways.
int32_t FarWeighted(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
// A returned structure: the callee pops the hidden pointer.
Triple FarTriple(int32_t seed);
// Arguments the callee walks itself.
int32_t FarSum(int count, ...);
// A near function pointer called from far code, which calls the far side
// again, `depth` times inside one another; returns the depth reached.
typedef int32_t (*NearStep)(int32_t depth);
int32_t FarDescend(NearStep step, int32_t depth);
// The address of a function the far side keeps to itself.
typedef int32_t (*Doubler)(int32_t);
Doubler FarDoubler();
// Set by a static constructor of the far side.
extern int32_t FarConstructed;

struct Shape {
  virtual int32_t Area() const;
  int32_t side = 3;
};
Shape* FarShape();
