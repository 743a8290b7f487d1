// The script reader: what each line means, and which lines are refused
// with which line number.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "frontend/script.h"

using frontend::Command;
using frontend::FormatCommand;
using frontend::ParseScript;
using frontend::ScriptError;

namespace {

std::vector<Command> ParseOk(const std::string& text) {
  std::vector<Command> commands;
  ScriptError error;
  EXPECT_TRUE(ParseScript(text.data(), text.size(), &commands, &error))
      << text << " -> line " << error.line << ": " << error.message;
  return commands;
}

TEST(FrontendScript, EachGoodLineReadsAsItsCommand) {
  struct Case {
    const char* line;
    const char* formatted;  // how the recorder writes the same command
  } cases[] = {
      {"move 10 20", "move 10 20"},
      {"  move\t-5   700  ", "move -5 700"},
      {"move 1000000 -1000000", "move 1000000 -1000000"},
      {"press left", "press left"},
      {"press right", "press right"},
      {"release middle", "release middle"},
      {"wait 0", "wait 0"},
      {"sleep 2.5", "sleep 2.5"},
      {"sleep .25", "sleep 0.25"},
      {"sleep 0.005", "sleep 0.005"},
      {"sleep 3.000", "sleep 3"},
      {"key", "key"},
      {"key # the end", "key"},
      {"shot start.png", "shot start.png"},
      {"shot out/my shot.PNG   # comment", "shot out/my shot.PNG"},
      {"move 1 2\r", "move 1 2"},
  };
  for (const Case& c : cases) {
    std::vector<Command> commands = ParseOk(c.line);
    ASSERT_EQ(commands.size(), 1u) << c.line;
    EXPECT_EQ(FormatCommand(commands[0]), c.formatted) << c.line;
    EXPECT_EQ(commands[0].line, 1u);
    // What the recorder writes reads back as the same command.
    std::vector<Command> again = ParseOk(FormatCommand(commands[0]));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(FormatCommand(again[0]), c.formatted);
  }
}

TEST(FrontendScript, CommentsAndBlankLinesAreSkippedButCounted) {
  std::vector<Command> commands =
      ParseOk("# a script\n\n   \t\nmove 1 2 # there\r\n#move 3 4\nsleep 1");
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].line, 4u);
  EXPECT_EQ(commands[1].line, 6u);
  EXPECT_EQ(commands[1].milliseconds, 1000u);
  EXPECT_TRUE(ParseOk("").empty());
}

TEST(FrontendScript, BadLinesAreNamedByNumber) {
  struct Case {
    const char* script;
    uint32_t line;
    const char* message;  // part of the message
  } cases[] = {
      {"jump 1 2", 1, "unknown command 'jump'"},
      {"Move 1 2", 1, "unknown command 'Move'"},
      {"move 1", 1, "move needs two numbers"},
      {"move 1 2 3", 1, "move needs two numbers"},
      {"move x 2", 1, "'x' is not a whole number"},
      {"move 1 2.5", 1, "'2.5' is not a whole number"},
      {"move 1000001 0", 1, "within +-1000000"},
      {"move - 0", 1, "'-' is not"},
      {"move 1 2#x", 1, "'2#x'"},
      {"\n\npress", 3, "press needs one of left, right, middle"},
      {"press up", 1, "not 'up'"},
      {"release left right", 1, "release needs"},
      {"wait", 1, "wait needs a count"},
      {"wait -1", 1, "wait needs a count"},
      {"wait 99999999999999999999999", 1, "wait needs a count"},
      {"sleep", 1, "sleep needs seconds"},
      {"sleep 1.2345", 1, "at most three decimals"},
      {"sleep 1.", 1, "sleep needs seconds"},
      {"sleep .", 1, "sleep needs seconds"},
      {"sleep -1", 1, "sleep needs seconds"},
      {"sleep 1e3", 1, "sleep needs seconds"},
      {"key now", 1, "key takes one name, not 'now'"},
      {"shot", 1, "shot needs a file name"},
      {"shot   # no name", 1, "shot needs a file name"},
      {"shot screen.bmp", 1, "must end in .png"},
      {"shot .png", 1, "must end in .png"},
      {"move 1 2\x01", 1, "control character (\\x01 at column 9)"},
      {"\xEF\xBB\xBFmove 1 2", 1, "begins with a UTF-8 byte order mark"},
      {"key\n# fine\n\nmove 1 2", 4, "nothing runs after key (line 1)"},
      {"move 1 2\nmove 3 4\r\nbogus", 3, "unknown command"},
  };
  for (const Case& c : cases) {
    std::string text = c.script;
    std::vector<Command> commands;
    ScriptError error;
    EXPECT_FALSE(ParseScript(text.data(), text.size(), &commands, &error)) << c.script;
    EXPECT_EQ(error.line, c.line) << c.script;
    EXPECT_NE(error.message.find(c.message), std::string::npos)
        << c.script << " -> " << error.message;
    EXPECT_EQ(error.message.find('\n'), std::string::npos);
    EXPECT_TRUE(commands.empty()) << "nothing runs from a bad script";
  }
}

// The largest values a run can use are taken, one more is refused: waits
// and sleeps of an hour of the program's time, coordinates far off screen.
TEST(FrontendScript, ValuesBeyondWhatARunCanUseAreRefused) {
  struct Case {
    const char* line;
    bool taken;
  } cases[] = {
      {"wait 360000", true},
      {"wait 360001", false},
      {"wait 1000000000", false},
      {"sleep 86400", true},
      {"sleep 86399.999", true},
      {"sleep 86400.001", false},
      {"sleep 1000000", false},
      {"move -1000000 1000000", true},
      {"move 0 -1000001", false},
  };
  for (const Case& c : cases) {
    std::vector<Command> commands;
    ScriptError error;
    EXPECT_EQ(ParseScript(c.line, strlen(c.line), &commands, &error), c.taken) << c.line;
    if (c.taken) continue;
    EXPECT_NE(error.message.find(c.line[0] == 'm' ? "1000000" : c.line[0] == 'w' ? "0 to 360000" : "0 to 86400"), std::string::npos)
        << c.line << " -> " << error.message;
  }
}

TEST(FrontendScript, ReadsNoFurtherThanTheLengthGiven) {
  // A NUL inside the buffer is a bad character; the bytes past the length
  // (here a valid line) are never looked at.
  const char buffer[] = "move 1 2\nkey\0move 3 4";
  std::vector<Command> commands;
  ScriptError error;
  ASSERT_TRUE(ParseScript(buffer, 12, &commands, &error));
  EXPECT_EQ(commands.size(), 2u);
  EXPECT_FALSE(ParseScript(buffer, sizeof buffer - 1, &commands, &error));
  EXPECT_EQ(error.line, 2u);
  // The first bytes of a line, cut anywhere, never crash the reader.
  std::string text = "shot a b.png\nsleep 12.5\nmove -3 4\n";
  for (size_t n = 0; n <= text.size(); ++n) {
    std::vector<char> exact(text.begin(), text.begin() + n);
    ParseScript(exact.data(), exact.size(), &commands, &error);
  }
}

}  // namespace
