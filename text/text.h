// Text: bounded formatting and the string functions programs reach for.
//
// The same freestanding code on DOS, the host and in the browser, so that a
// line formatted in a test on the host is the line the DOS program shows.
// Nothing here allocates, and nothing writes outside the buffer it is
// given.
//
// Contract of FormatText (buffer, size, format, ...).
// - Writes at most size - 1 characters and then a terminating zero, so the
//   buffer always holds a terminated text once size is at least 1; with
//   size 0 nothing is written at all (buffer may then be null).
// - Returns the length the whole text would have had, as snprintf does: a
//   result of size or more means the text was cut.
// - Conversions: %d %i (int), %u %x %X (unsigned), %c, %s (a null pointer
//   prints "(null)"), %% and, with l, the long forms %ld %li %lu %lx %lX.
//   Flags - (left alignment), 0 (zero padding), + and space (sign), a width
//   (digits or *) and a precision (.digits or .*: minimum digits of a
//   number, most characters of a string), as C's printf has them. Any other
//   conversion is copied to the text as written, e.g. "%f" stays "%f".
// - long is 32 bits on DOS and 64 bits on the host: a value that fits in
//   32 bits gives the same text on both.
//
// The string functions take zero-terminated texts. TextCopy and TextAppend
// are bounded by the size of the destination buffer like FormatText: they
// write at most size - 1 characters and always terminate (size 0: nothing
// written), and return the length the whole result would have had, so
// that a result of size or more means the text was cut.
//
// Beside these, svga/text_line.h has TextLine, a line in a fixed buffer
// built piece by piece (characters, texts, decimal and hex digits), which
// the toolkit's own status lines use; FormatText makes a whole line in one
// call from a format.
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

// printf-style formatting into buffer, at most size bytes with the
// terminator; see the contract above.
int FormatText(char* buffer, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The same with the arguments as a va_list.
int FormatTextList(char* buffer, size_t size, const char* format, va_list arguments);

// The characters before the terminator.
size_t TextLength(const char* text);
// Negative, zero or positive as a sorts before, equal to or after b (by
// unsigned character codes, as strcmp).
int TextCompare(const char* a, const char* b);
// As TextCompare, with the letters a-z taken as A-Z (DOS names compare so).
int TextCompareNoCase(const char* a, const char* b);
// source into destination (size bytes); the length of source.
size_t TextCopy(char* destination, size_t size, const char* source);
// source after the text in destination (size bytes in all); the length the
// joined text would have had.
size_t TextAppend(char* destination, size_t size, const char* source);
// The first c in text, or null; c 0 finds the terminator.
///@{
const char* TextFindChar(const char* text, char c);
char* TextFindChar(char* text, char c);
///@}
// a-z to A-Z in place; every other character stays.
void TextToUpper(char* text);
// One character: a-z to A-Z, others as they are.
inline char CharToUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
