// Bounded lines of text built on the stack or in a static buffer, for
// DrawText and the console: the core has no heap and no printf.
//
// Contract.
// - A TextLine<N> holds at most N - 1 characters and is always
//   zero-terminated once StartLine has run; appends past the end are cut
//   off, never written outside Bytes.
// - AppendDecimal writes the digits of an unsigned value (no sign, no
//   padding), AppendHex its upper-case hexadecimal digits (no prefix).
#pragma once

#include <stdint.h>

// A line of at most N - 1 characters.
template <uint16_t N>
struct TextLine {
  char Bytes[N];    // the characters, zero-terminated
  uint16_t Length;  // characters before the terminator
};

// Makes the line empty; the first call on a new line.
template <uint16_t N>
inline void StartLine(TextLine<N>* line) {
  line->Length = 0;
  line->Bytes[0] = 0;
}

// One character, unless the line is full.
template <uint16_t N>
inline void AppendChar(TextLine<N>* line, char c) {
  if (line->Length >= N - 1) return;
  line->Bytes[line->Length++] = c;
  line->Bytes[line->Length] = 0;
}

// A zero-terminated string, as much of it as fits.
template <uint16_t N>
inline void AppendText(TextLine<N>* line, const char* text) {
  while (*text != 0 && line->Length < N - 1) line->Bytes[line->Length++] = *text++;
  line->Bytes[line->Length] = 0;
}

// Digits of `value` in `base` (10 or 16), most significant first.
template <uint16_t N>
inline void AppendDigits(TextLine<N>* line, uint32_t value, uint32_t base) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = "0123456789ABCDEF"[value % base];
    value /= base;
  } while (value != 0);
  while (count > 0) AppendChar(line, digits[--count]);
}

// The decimal digits of value.
template <uint16_t N>
inline void AppendDecimal(TextLine<N>* line, uint32_t value) {
  AppendDigits(line, value, 10);
}

// The upper-case hexadecimal digits of value.
template <uint16_t N>
inline void AppendHex(TextLine<N>* line, uint32_t value) {
  AppendDigits(line, value, 16);
}
