// The string functions of text/text.h: plain loops, bounded by the
// destination's size where they write.
#include "text/text.h"

size_t TextLength(const char* text) {
  size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

int TextCompare(const char* a, const char* b) {
  const unsigned char* p = (const unsigned char*)a;
  const unsigned char* q = (const unsigned char*)b;
  while (*p != 0 && *p == *q) ++p, ++q;
  return (int)*p - (int)*q;
}

int TextCompareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const unsigned char p = (unsigned char)CharToUpper(*a);
    const unsigned char q = (unsigned char)CharToUpper(*b);
    if (p != q || p == 0) return (int)p - (int)q;
  }
}

size_t TextCopy(char* destination, size_t size, const char* source) {
  size_t length = 0;
  for (; source[length] != 0; ++length)
    if (length + 1 < size) destination[length] = source[length];
  if (size > 0) destination[length < size ? length : size - 1] = 0;
  return length;
}

size_t TextAppend(char* destination, size_t size, const char* source) {
  // The text already there, looked for only inside the buffer: a buffer
  // without a terminator is full, and nothing is appended to it.
  size_t start = 0;
  while (start < size && destination[start] != 0) ++start;
  if (start == size) return size + TextLength(source);
  return start + TextCopy(destination + start, size - start, source);
}

const char* TextFindChar(const char* text, char c) {
  for (;; ++text) {
    if (*text == c) return text;
    if (*text == 0) return nullptr;
  }
}

char* TextFindChar(char* text, char c) {
  return const_cast<char*>(TextFindChar(const_cast<const char*>(text), c));
}

void TextToUpper(char* text) {
  for (; *text != 0; ++text) *text = CharToUpper(*text);
}
