// The string functions of text/text.h against the C library's functions of
// the same meaning, and their bounds: nothing written past the size given.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "text/text.h"

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(TextStrings, LengthCompareAndFindAsTheCLibrary) {
  const char* texts[] = {"", "a", "abc", "abd", "ab", "ABC", "\xE9t\xE9", "zzz"};
  for (const char* a : texts) {
    EXPECT_EQ(TextLength(a), strlen(a)) << a;
    for (const char* b : texts)
      EXPECT_EQ(Sign(TextCompare(a, b)), Sign(strcmp(a, b))) << a << " / " << b;
    for (char c : {'a', 'b', 'z', 'A', '\xE9', '\0'})
      EXPECT_EQ(TextFindChar(a, c), strchr(a, c)) << a << " / " << int(c);
  }
  EXPECT_EQ(TextCompareNoCase("Readme.Txt", "README.TXT"), 0);
  EXPECT_LT(TextCompareNoCase("a", "B"), 0);
  EXPECT_GT(TextCompareNoCase("ab", "A"), 0);
}

TEST(TextStrings, CopyAndAppendCutAtTheSizeAndAlwaysTerminate) {
  struct Case {
    const char* Start;  // destination's text before the call
    const char* Source;
    size_t Size;
    const char* Copied;    // TextCopy's text
    size_t CopyResult;
    const char* Appended;  // TextAppend's text
    size_t AppendResult;
  } cases[] = {
      {"", "hello", 16, "hello", 5, "hello", 5},
      {"ab", "hello", 16, "hello", 5, "abhello", 7},
      {"ab", "hello", 6, "hello", 5, "abhel", 7},
      {"ab", "hello", 4, "hel", 5, "abh", 7},
      {"ab", "hello", 3, "he", 5, "ab", 7},
      {"ab", "hello", 1, "", 5, "a", 7},  // "ab" has no room: its terminator is beyond size
      {"", "", 1, "", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Start) + " + " + c.Source + " in " + std::to_string(c.Size));
    char buffer[32];
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(TextCopy(buffer, c.Size, c.Source), c.CopyResult);
    EXPECT_STREQ(buffer, c.Copied);
    EXPECT_EQ(buffer[c.Size], '#');

    memset(buffer, '#', sizeof buffer);
    strcpy(buffer, c.Start);
    const size_t result = TextAppend(buffer, c.Size, c.Source);
    if (c.Size > strlen(c.Start)) {
      EXPECT_EQ(buffer[c.Size], '#');
      EXPECT_EQ(result, c.AppendResult);
      EXPECT_STREQ(buffer, c.Appended);
    } else {
      // A destination that is full already (no terminator inside size)
      // is left as it is, and the result says it was cut.
      EXPECT_GE(result, c.Size);
    }
  }
  char untouched = '#';
  EXPECT_EQ(TextCopy(&untouched, 0, "abc"), 3u);
  EXPECT_EQ(untouched, '#');
}

TEST(TextStrings, ToUpperChangesOnlyLetters) {
  char text[] = "Readme.txt 1-9 \xE9z{";
  TextToUpper(text);
  EXPECT_STREQ(text, "README.TXT 1-9 \xE9Z{");
}

}  // namespace
