// The programs' command line: each mistake gives one line, and the good
// forms set what they say. Both parsers (the front-end's and the emulated
// PC's) refuse an option given twice in the same words.
#include <gtest/gtest.h>

#include "frontend/options.h"
#include "pc/emu/machine.h"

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

// Whichever of two values was meant, keeping one would run a machine the
// user did not ask for. The repeat is refused before any value is looked
// at: the fonts a and b do not exist, and 0 KB is out of range.
TEST(MachineOptions, RepeatsAreRefusedAsTheFrontEndRefusesThem) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--adapter", "novbe", "--adapter", "default"}, "--adapter is given twice"},
      {{"--xms-kb", "1", "--headless", "--xms-kb", "99"}, "--xms-kb is given twice"},
      {{"--font8", "a", "--font8", "b"}, "--font8 is given twice"},
      {{"--no-xms", "--no-xms"}, "--no-xms is given twice"},
      {{"--xms-fail-alloc-kb", "0", "--xms-fail-alloc-kb", "4"}, "--xms-fail-alloc-kb is given twice"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    emu::MachineConfig config;
    std::string error;
    EXPECT_FALSE(emu::ConsumeMachineOptions(&args, &config, &error)) << c.message;
    EXPECT_EQ(error, c.message);
  }
}
