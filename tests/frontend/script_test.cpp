// The script reader: what each line means, and which lines are refused
// with which line number.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>

#include "frontend/options.h"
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
      {"key esc", "key esc"},
      {"key shift+esc  # as esc", "key esc"},
      {"key shift+a", "key shift+a"},
      {"key alt+b", "key alt+b"},
      {"key ctrl+alt+b", "key alt+b"},
      {"key shift+ctrl+a", "key ctrl+a"},
      {"key f5", "key f5"},
      {"key home", "key home"},
      {"key kp5", "key kp5"},
      {"key shift+kp8", "key up"},
      {"key alt+kp65", "key alt+kp65"},
      {"type Hello, World!", "type Hello, World!"},
      // The text is the rest of the line after one space, as it stands.
      {"  type  a # b;  \r", "type  a # b;  "},
      {"type #", "type #"},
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

// The usage and the unknown-command message list the parser's own table:
// every name in it is read by the parser (a bare name is at worst a line
// with missing values, never unknown), and each shows in --help.
TEST(FrontendScript, EveryCommandIsReadAndListed) {
  const std::string usage = frontend::FrontendUsage("p");
  std::vector<Command> commands;
  ScriptError error;
  ASSERT_FALSE(ParseScript("jump", 4, &commands, &error));
  EXPECT_EQ(error.message, "unknown command 'jump' (move, press, release, wait, sleep, key, type, shot)");
  ASSERT_GE(frontend::ScriptCommandCount, 8u);
  for (size_t i = 0; i < frontend::ScriptCommandCount; ++i) {
    const frontend::ScriptCommandForm& c = frontend::ScriptCommands[i];
    SCOPED_TRACE(c.name);
    const std::string line = c.name;
    if (!ParseScript(line.data(), line.size(), &commands, &error)) {
      EXPECT_EQ(error.message.find("unknown"), std::string::npos) << error.message;
      EXPECT_EQ(error.message.find("not read"), std::string::npos) << error.message;
    }
    EXPECT_NE(usage.find(std::string("\n  ") + c.form + " "), std::string::npos) << usage;
  }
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
      {"key Esc", 1, "not 'Esc'"},
      {"key f13", 1, "not 'f13'"},
      {"key ctrl+1", 1, "'ctrl+1' gives no key on a PC"},
      {"key alt+kp0", 1, "'alt+kp0' gives no key on a PC"},
      {"key alt+kp256", 1, "not 'alt+kp256'"},
      {"key ctrl+alt+ctrl+a", 1, "not 'ctrl+alt+ctrl+a'"},
      {"key shift+", 1, "not 'shift+'"},
      {"key shift+shift+a", 1, "not 'shift+shift+a'"},
      {"key a b", 1, "not 'a b'"},
      {"type", 1, "type needs one space and the text"},
      {"type ", 1, "type needs one space and the text"},
      {"type\tab", 1, "type needs one space and the text"},
      {"type ab\tc", 1, "\\x09 at column 8 is not a printable ASCII character"},
      {"type caf\xc3\xa9", 1, "\\xc3 at column 9"},
      {"type a\x7f", 1, "\\x7f at column 7"},
      {"key\ntype x", 2, "nothing runs after key (line 1)"},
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

// Each key a script can name is the word the BIOS gives for it on a US
// keyboard (the table of every combination is tests/frontend/
// key_places_test.cpp); the recorder's name for that word reads back as it.
TEST(FrontendScript, KeyNamesGiveTheirBiosWords) {
  struct Case {
    const char* name;
    uint16_t word;
  } cases[] = {
      {"esc", 0x011B},       {"enter", 0x1C0D},       {"tab", 0x0F09},       {"backspace", 0x0E08},
      {"space", 0x3920},     {"up", 0x4800},          {"down", 0x5000},      {"left", 0x4B00},
      {"right", 0x4D00},     {"a", 0x1E61},           {"b", 0x3062},         {"l", 0x266C},
      {"m", 0x326D},         {"p", 0x1970},           {"q", 0x1071},         {"z", 0x2C7A},
      {"1", 0x0231},         {"5", 0x0635},           {"9", 0x0A39},         {"0", 0x0B30},
      {"shift+tab", 0x0F00}, {"shift+a", 0x1E41},     {"shift+z", 0x2C5A},   {"shift+1", 0x0221},
      {"shift+2", 0x0340},   {"shift+6", 0x075E},     {"shift+0", 0x0B29},   {"shift+esc", 0x011B},
      {"shift+enter", 0x1C0D}, {"shift+space", 0x3920}, {"shift+up", 0x4800}, {"shift+backspace", 0x0E08},
  };
  for (const Case& c : cases) {
    std::vector<Command> commands = ParseOk(std::string("key ") + c.name + "\nmove 1 1");
    ASSERT_EQ(commands.size(), 2u) << c.name << ": a named key is no script's end";
    EXPECT_EQ(commands[0].key, c.word) << c.name;
    std::vector<Command> again = ParseOk(FormatCommand(commands[0]));
    ASSERT_EQ(again.size(), 1u) << c.name;
    EXPECT_EQ(again[0].key, c.word) << c.name << " -> " << FormatCommand(commands[0]);
  }
  // Every letter and digit has its own word; so has each character of the
  // keyboard, shifted or not.
  std::vector<uint16_t> words;
  for (int c = 0x20; c < 0x7f; ++c) {
    uint16_t word = 0;
    ASSERT_TRUE(frontend::KeyWordOfCharacter(char(c), &word)) << c;
    EXPECT_EQ(word & 0xFF, c);
    EXPECT_EQ(frontend::CharacterOfKeyWord(word), char(c));
    words.push_back(word);
  }
  std::sort(words.begin(), words.end());
  EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
  uint16_t word;
  EXPECT_FALSE(frontend::KeyWordOfCharacter('\t', &word));
  EXPECT_EQ(frontend::CharacterOfKeyWord(0x0061), 0) << "'a' needs its scan code";
}

// What the window records of keys: a run of printable keys as one `type`
// (blanks at its ends as `key space`, which no editor drops), a key alone
// by its name; read back, the lines give the same keys in the same order.
TEST(FrontendScript, TheRecorderWritesKeysAsLinesThatReadBackAsThem) {
  auto key = [](uint16_t word) {
    Command c;
    c.kind = frontend::CommandKind::NamedKey;
    c.key = word;
    return c;
  };
  std::vector<uint16_t> given;
  for (char c : std::string(" Hi, there! ")) {
    uint16_t word;
    frontend::KeyWordOfCharacter(c, &word);
    given.push_back(word);
  }
  given.insert(given.end(), {0x0F00, 0x1E41, 0x011B, 0x0221});
  std::string lines;
  frontend::ScriptWriter writer([&lines](const std::string& line) { lines += line + "\n"; });
  for (uint16_t word : given) writer.Add(key(word));
  Command wait;
  wait.count = 3;
  writer.Add(wait);
  writer.Add(key(0x3920));
  writer.Flush();
  given.push_back(0x3920);
  EXPECT_EQ(lines,
            "key space\ntype Hi, there!\nkey space\nkey shift+tab\nkey shift+a\nkey esc\n"
            "key shift+1\nwait 3\nkey space\n");
  std::vector<uint16_t> replayed;
  for (const Command& c : ParseOk(lines)) {
    if (c.kind == frontend::CommandKind::NamedKey) replayed.push_back(c.key);
    for (char t : c.text) {
      uint16_t word;
      frontend::KeyWordOfCharacter(t, &word);
      replayed.push_back(word);
    }
  }
  EXPECT_EQ(replayed, given);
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
