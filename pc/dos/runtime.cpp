// What the compiler expects of a C library and of a C++ runtime: the memory
// block procedures, the 64-bit division and shift helpers, and the three hooks that
// static objects with destructors and abstract classes call. The 32-bit libgcc or compiler-rt versions
// must never be linked: they are 32-bit code and hang in real mode. This
// file is compiled with -fno-builtin so that its loops are not turned back
// into calls to themselves.
#include <stddef.h>
#include <stdint.h>

#include "pc/dos/wide_shift.h"
#include "pc/platform.h"

extern "C" {

// A static object with a destructor registers it here. A DOS program ends
// by int 21h 4Ch, which gives all its memory back to DOS, so the
// destructors of static objects are not run; registering one succeeds.
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }
void* __dso_handle = nullptr;

// A pure virtual function called through an object under construction or
// destruction: the program cannot go on.
[[noreturn]] void __cxa_pure_virtual() {
  ConsolePrintLine("pure virtual function called");
  ProgramExit(255);
}

void* memcpy(void* destination, const void* source, size_t bytes) {
  uint32_t di = (uint32_t)(uintptr_t)destination;
  uint32_t si = (uint32_t)(uintptr_t)source;
  uint32_t count = bytes;
  __asm__ volatile("cld\n\trep movsb (%%esi), %%es:(%%edi)"
                   : "+D"(di), "+S"(si), "+c"(count) : : "memory", "cc");
  return destination;
}

void* memmove(void* destination, const void* source, size_t bytes) {
  uint8_t* d = (uint8_t*)destination;
  const uint8_t* s = (const uint8_t*)source;
  if (d <= s || d >= s + bytes) return memcpy(destination, source, bytes);
  while (bytes > 0) {
    --bytes;
    d[bytes] = s[bytes];
  }
  return destination;
}

void* memset(void* destination, int value, size_t bytes) {
  uint32_t di = (uint32_t)(uintptr_t)destination;
  uint32_t count = bytes;
  __asm__ volatile("cld\n\trep stosb %%al, %%es:(%%edi)"
                   : "+D"(di), "+c"(count) : "a"((uint8_t)value) : "memory", "cc");
  return destination;
}

int memcmp(const void* a, const void* b, size_t bytes) {
  const uint8_t* p = (const uint8_t*)a;
  const uint8_t* q = (const uint8_t*)b;
  for (size_t i = 0; i < bytes; ++i)
    if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
  return 0;
}

// Shift-and-subtract division, one quotient bit a step. A zero divisor
// gives an all-ones quotient and the dividend as remainder, as the loop
// does by itself.
static uint64_t DivideUnsigned(uint64_t dividend, uint64_t divisor,
                               uint64_t* remainder) {
  if ((dividend >> 32) == 0 && (divisor >> 32) == 0 && (uint32_t)divisor != 0) {
    // The common case: one hardware division.
    uint32_t n = (uint32_t)dividend, d = (uint32_t)divisor;
    *remainder = n % d;
    return n / d;
  }
  uint64_t quotient = 0, rest = 0;
  for (int bit = 63; bit >= 0; --bit) {
    rest = (rest << 1) | ((dividend >> bit) & 1);
    if (rest >= divisor) {
      rest -= divisor;
      quotient |= (uint64_t)1 << bit;
    }
  }
  *remainder = rest;
  return quotient;
}

uint64_t __udivdi3(uint64_t a, uint64_t b) {
  uint64_t r;
  return DivideUnsigned(a, b, &r);
}

uint64_t __umoddi3(uint64_t a, uint64_t b) {
  uint64_t r;
  DivideUnsigned(a, b, &r);
  return r;
}

static uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - (uint64_t)v : (uint64_t)v; }

int64_t __divdi3(int64_t a, int64_t b) {
  uint64_t r;
  uint64_t q = DivideUnsigned(Magnitude(a), Magnitude(b), &r);
  return (a < 0) != (b < 0) ? (int64_t)(0 - q) : (int64_t)q;
}

int64_t __moddi3(int64_t a, int64_t b) {
  uint64_t r;
  DivideUnsigned(Magnitude(a), Magnitude(b), &r);
  return a < 0 ? (int64_t)(0 - r) : (int64_t)r;
}

// Code built with -Oz calls these for a 64-bit shift by a variable count.
uint64_t __ashldi3(uint64_t a, int count) { return wide_shift::ShiftLeft(a, count); }
uint64_t __lshrdi3(uint64_t a, int count) { return wide_shift::ShiftRightLogical(a, count); }
int64_t __ashrdi3(int64_t a, int count) { return wide_shift::ShiftRightArithmetic(a, count); }

}  // extern "C"
