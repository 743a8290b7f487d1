// FormatText against the C library's snprintf: the same text, the same
// returned length and the same bytes in the buffer for every format of the
// table, at buffer sizes that cut the text anywhere (and size 0, which
// must write nothing).
#include <gtest/gtest.h>

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "text/text.h"

// The table holds formats that gcc's format check calls redundant (the 0
// flag beside - or a precision, a null %s): they are there on purpose, to
// show that FormatText ignores the same flags as snprintf.
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-overflow"

namespace {

struct Case {
  const char* Name;
  // Calls the formatter with the case's format and arguments.
  std::function<int(char*, size_t)> Ours, Theirs;
};

#define FORMAT_CASE(...)                                                                  \
  Case {                                                                                  \
    #__VA_ARGS__, [](char* b, size_t s) { return FormatText(b, s, __VA_ARGS__); },        \
        [](char* b, size_t s) { return snprintf(b, s, __VA_ARGS__); }                     \
  }

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      FORMAT_CASE("plain text"),
      FORMAT_CASE("%d %i %d", 0, -42, INT_MAX),
      FORMAT_CASE("%d", INT_MIN),
      FORMAT_CASE("%u %x %X", 4000000000u, 0xBEEFu, 0xBEEFu),
      FORMAT_CASE("%ld %li %lu", LONG_MIN, 123456789L, ULONG_MAX),
      FORMAT_CASE("%lx %lX", 0xDEADBEEFul, 0xCAFEul),
      FORMAT_CASE("[%5d] [%-5d] [%05d] [%-05d]", 42, 42, 42, 42),
      FORMAT_CASE("[%05d] [%+d] [% d] [%+05d]", -42, 7, 7, 7),
      FORMAT_CASE("[%08lX] [%#x] [%#X] [%#x]", 0x1A2Bul, 255u, 255u, 0u),
      FORMAT_CASE("[%.3d] [%8.3d] [%-8.3d] [%08.3d] [%.0d]", 7, -7, 7, 7, 0),
      FORMAT_CASE("[%*d] [%-*d] [%*d]", 6, 1, 6, 2, -6, 3),
      FORMAT_CASE("[%c%c%c] [%3c] [%-3c]", 'a', 'b', 'c', 'x', 'y'),
      FORMAT_CASE("[%s] [%10s] [%-10s] [%.2s] [%.*s]", "abc", "abc", "abc", "abc", 1, "abc"),
      FORMAT_CASE("[%s]", ""),
      FORMAT_CASE("100%% of %s", "it"),
      FORMAT_CASE("File %s: %lu bytes, %u%% used", "README.TXT", 1048576ul, 37u),
  };
  return cases;
}

TEST(FormatText, MatchesSnprintfAtEveryBufferSize) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    char whole[256];
    const int length = c.Theirs(whole, sizeof whole);
    ASSERT_LT(length, (int)sizeof whole);
    for (size_t size = 0; size <= (size_t)length + 2; ++size) {
      SCOPED_TRACE("size " + std::to_string(size));
      // Both buffers start filled with a marker, and a guard zone after
      // `size` must keep it: nothing may be written past the size given.
      char ours[300], theirs[300];
      memset(ours, '#', sizeof ours);
      memset(theirs, '#', sizeof theirs);
      EXPECT_EQ(c.Ours(ours, size), length);
      c.Theirs(theirs, size);
      EXPECT_EQ(std::string(ours, size + 16), std::string(theirs, size + 16));
      if (size > 0) {
        EXPECT_EQ(ours[size > (size_t)length ? length : size - 1], 0);
      }
    }
  }
}

TEST(FormatText, SizeZeroWritesNothingEvenWithoutABuffer) {
  EXPECT_EQ(FormatText(nullptr, 0, "%d apples", 12), 9);
}

TEST(FormatText, NullStringAndUnknownConversionsShowInTheText) {
  char text[64];
  FormatText(text, sizeof text, "[%s]", (const char*)nullptr);
  EXPECT_STREQ(text, "[(null)]");
  // Conversions this formatter has not (floating point, pointers, the
  // short forms) are copied as written, the arguments left untouched.
  const char* format = "%f %5.2q %hd|%";
  EXPECT_EQ(FormatText(text, sizeof text, format), (int)strlen(format));
  EXPECT_STREQ(text, format);
}

}  // namespace
