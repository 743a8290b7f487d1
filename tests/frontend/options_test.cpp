// The front-end's command line: each mistake gives one line, and the good
// forms set what they say.
#include <gtest/gtest.h>

#include "frontend/options.h"

using frontend::FrontendOptions;
using frontend::ParseFrontendOptions;

TEST(FrontendOptions, GoodCommandLines) {
  FrontendOptions o;
  std::string error;
  ASSERT_TRUE(ParseFrontendOptions({}, &o, &error));
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.scale, 1);
  ASSERT_TRUE(ParseFrontendOptions({"--scale", "3", "--record", "r.txt", "--tones", "t"}, &o, &error));
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.record, "r.txt");
  EXPECT_EQ(o.tones, "t");
  ASSERT_TRUE(ParseFrontendOptions({"--tones", "t", "--headless", "--script", "s"}, &o, &error));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "s");
  EXPECT_FALSE(ParseFrontendOptions({"--help", "--bogus"}, &o, &error));
  ASSERT_TRUE(ParseFrontendOptions({"-h"}, &o, &error));
  EXPECT_TRUE(o.help);
}

TEST(FrontendOptions, MistakesGiveOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"script.txt"}, "unexpected argument 'script.txt'"},
      {{"-x"}, "unexpected argument '-x'"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--script", "s"}, "--script needs --headless"},
      {{"--headless", "--script"}, "--script needs a file name"},
      {{"--headless", "--script", ""}, "--script needs a file name"},
      {{"--tones"}, "--tones needs a file name"},
      {{"--scale"}, "--scale needs a whole number"},
      {{"--scale", "0"}, "not '0'"},
      {{"--scale", "9"}, "not '9'"},
      {{"--scale", "12"}, "not '12'"},
      {{"--scale", "x"}, "not 'x'"},
      {{"--scale", "2", "--scale", "3"}, "--scale is given twice"},
      {{"--headless", "--script", "s", "--scale", "2"}, "--scale is for the window"},
      {{"--headless", "--script", "s", "--record", "r"}, "--record is for the window"},
  };
  for (const Case& c : cases) {
    FrontendOptions o;
    std::string error;
    EXPECT_FALSE(ParseFrontendOptions(c.args, &o, &error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}
