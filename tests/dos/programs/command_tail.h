// The command tail of a DOS test program (the bytes after its name in the
// PSP), upper-cased, and the two questions the pass-rate programs ask of it.
#pragma once

#include <stdint.h>

#include "pc/dos/dos.h"

// The tail as typed, upper case, NUL-ended, at most 127 bytes.
inline void ReadCommandTail(char* tail) {
  uint8_t length;
  __asm__ volatile("movw %w1, %%fs\n\tmovb %%fs:0x80, %0" : "=q"(length) : "r"(DosPspSegment));
  for (uint8_t i = 0; i < length && i < 127; ++i) {
    char c;
    __asm__ volatile("movb %%fs:0x81(%1), %0" : "=q"(c) : "r"((uint32_t)i));
    tail[i] = (c >= 'a' && c <= 'z') ? (char)(c - 32) : c;
  }
  tail[length < 127 ? length : 127] = 0;
}

// Whether the command tail holds `word` (upper case, as typed or not).
inline bool TailHas(const char* word) {
  char tail[128];
  ReadCommandTail(tail);
  for (const char* t = tail; *t != 0; ++t) {
    const char* a = t;
    const char* b = word;
    while (*b != 0 && *a == *b) ++a, ++b;
    if (*b == 0) return true;
  }
  return false;
}

// The first whole number in the command tail, or `absent` without one.
inline uint16_t TailNumber(uint16_t absent) {
  char tail[128];
  ReadCommandTail(tail);
  const char* t = tail;
  while (*t != 0 && (*t < '0' || *t > '9')) ++t;
  if (*t == 0) return absent;
  uint16_t number = 0;
  for (; *t >= '0' && *t <= '9'; ++t) number = (uint16_t)(number * 10 + (*t - '0'));
  return number;
}
