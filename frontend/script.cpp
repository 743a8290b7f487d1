#include "frontend/script.h"

#include <ctype.h>

#include <algorithm>

#include <string_view>

#include "frontend/key_places.h"
#include "pc/emu/option_table.h"

namespace frontend {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a line into blank-separated words, stopping at a comment.
std::vector<std::string_view> SplitWords(std::string_view line) {
  // The words are views into the line, so they are valid only as long as the script's text is.
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Only a # at the start of a word opens a comment: "a#b" stays one word.
    if (i == line.size() || line[i] == '#') break;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The part of a line after its first word, without the comment and the
// blanks around it: the file name of a shot may hold single blanks.
std::string_view RestAfterFirstWord(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  while (i < line.size() && !IsBlank(line[i])) ++i;
  while (i < line.size() && IsBlank(line[i])) ++i;
  // end follows the last character that is not blank, so blanks inside the name stay and those
  // behind it go: "shot my file.png # first" gives "my file.png".
  size_t end = i;
  for (size_t j = i; j < line.size(); ++j) {
    // A # inside a word belongs to the name, as in a#1.png. Looking at j - 1 needs a line with a
    // first word, which the callers have.
    if (line[j] == '#' && IsBlank(line[j - 1])) break;
    if (!IsBlank(line[j])) end = j + 1;
  }
  return line.substr(i, end - i);
}

// Reads decimal digits only, so "+5" is refused. The limit is on the magnitude, for negative
// numbers too, and *value is written only on success.
bool ParseWhole(std::string_view word, bool allowNegative, int64_t limit, int64_t* value) {
  size_t i = 0;
  bool negative = false;
  if (allowNegative && !word.empty() && word[0] == '-') {
    negative = true;
    i = 1;
  }
  // Refuses an empty word and a lone "-".
  if (i == word.size()) return false;
  int64_t v = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    v = v * 10 + (word[i] - '0');
    // Testing after each digit stops a long number before it can overflow: with a limit of
    // 1000000, v never gets past 10000009.
    if (v > limit) return false;
  }
  *value = negative ? -v : v;
  return true;
}

// Seconds with up to three decimals, as whole milliseconds.
bool ParseSeconds(std::string_view word, uint32_t* milliseconds) {
  // Without a dot, find gives npos and the whole word is the integer part. ".5" is allowed; "5."
  // and "." are not.
  size_t dot = word.find('.');
  std::string_view whole = word.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? std::string_view() : word.substr(dot + 1);
  if (whole.empty() && fraction.empty()) return false;
  if (dot != std::string_view::npos && fraction.empty()) return false;
  if (fraction.size() > 3) return false;
  int64_t seconds = 0;
  if (!whole.empty() && !ParseWhole(whole, false, ScriptMaxSleepSeconds, &seconds)) return false;
  int64_t thousandths = 0;
  // Decimals not given count as zeros, so the loop has three turns whatever the length: for "2.5"
  // thousandths goes 5, 50, 500, and the total is 2500.
  for (size_t i = 0; i < 3; ++i) {
    thousandths *= 10;
    if (i < fraction.size()) {
      if (fraction[i] < '0' || fraction[i] > '9') return false;
      thousandths += fraction[i] - '0';
    }
  }
  int64_t total = seconds * 1000 + thousandths;
  // The integer part may already be at the limit, and a fraction on top of it would exceed it.
  if (total > int64_t(ScriptMaxSleepSeconds) * 1000) return false;
  *milliseconds = static_cast<uint32_t>(total);
  return true;
}

bool ParseButton(std::string_view word, MouseButtonName* button) {
  if (word == "left") *button = MouseButtonName::Left;
  else if (word == "right") *button = MouseButtonName::Right;
  else if (word == "middle") *button = MouseButtonName::Middle;
  else return false;
  return true;
}

bool EndsWithPng(std::string_view name) {
  // Five characters is the least: one for the name itself and four for the suffix.
  if (name.size() < 5) return false;
  std::string_view suffix = name.substr(name.size() - 4);
  // Setting bit 0x20 turns a capital into its small letter ('P' 0x50 becomes 'p' 0x70), so .PNG is
  // accepted as well.
  return (suffix[0] == '.') && (suffix[1] | 0x20) == 'p' && (suffix[2] | 0x20) == 'n' &&
         (suffix[3] | 0x20) == 'g';
}

std::string Quoted(std::string_view word) { return "'" + emu::ShownText(word) + "'"; }

// Everything after that one space is text, further blanks and # included. *column becomes the
// column of the first character, counted from 1: in "type Hi" the space is at index 4 and the text
// starts at column 6. An empty result means that the space or the text is missing; a tab does not
// replace the space.
std::string TypeText(std::string_view line, size_t* column) {
  // The text starts one space after the word `type`.
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  i += 4;
  if (i >= line.size() || line[i] != ' ' || i + 1 == line.size()) {
    *column = 0;
    return "";
  }
  *column = i + 2;
  return std::string(line.substr(i + 1));
}

// "move, press, ..." from the table.
std::string CommandNames() {
  std::string names;
  for (size_t i = 0; i < ScriptCommandCount; ++i)
    names += (i == 0 ? "" : ", ") + std::string(ScriptCommands[i].name);
  return names;
}

// Parses one line that holds a command; returns an empty message on success.
std::string ParseCommand(std::string_view line, const std::vector<std::string_view>& words,
                         Command* command) {
  std::string_view name = words[0];
  bool listed = false;
  for (size_t i = 0; i < ScriptCommandCount && !listed; ++i) listed = name == ScriptCommands[i].name;
  if (!listed) return "unknown command " + Quoted(name) + " (" + CommandNames() + ")";
  size_t values = words.size() - 1;
  if (name == "move") {
    command->kind = CommandKind::Move;
    if (values != 2) return "move needs two numbers: move X Y";
    int64_t x, y;
    if (!ParseWhole(words[1], true, ScriptMaxCoordinate, &x))
      return "move: " + Quoted(words[1]) + " is not a whole number within +-1000000";
    if (!ParseWhole(words[2], true, ScriptMaxCoordinate, &y))
      return "move: " + Quoted(words[2]) + " is not a whole number within +-1000000";
    command->x = static_cast<int32_t>(x);
    command->y = static_cast<int32_t>(y);
    return "";
  }
  if (name == "press" || name == "release") {
    command->kind = name == "press" ? CommandKind::Press : CommandKind::Release;
    std::string usage = std::string(name) + " needs one of left, right, middle";
    if (values != 1) return usage;
    if (!ParseButton(words[1], &command->button)) return usage + ", not " + Quoted(words[1]);
    return "";
  }
  if (name == "wait") {
    command->kind = CommandKind::Wait;
    int64_t count;
    if (values != 1 || !ParseWhole(words[1], false, ScriptMaxWait, &count))
      return "wait needs a count of polls from 0 to " + std::to_string(ScriptMaxWait) +
             " (an hour at 10 ms a poll), not " + Quoted(values == 1 ? words[1] : "");
    command->count = static_cast<uint32_t>(count);
    return "";
  }
  if (name == "sleep") {
    command->kind = CommandKind::Sleep;
    if (values != 1 || !ParseSeconds(words[1], &command->milliseconds))
      return "sleep needs seconds from 0 to " + std::to_string(ScriptMaxSleepSeconds) +
             " with at most three decimals, e.g. sleep 2.5";
    return "";
  }
  if (name == "key") {
    command->kind = CommandKind::Key;
    if (values == 0) return "";
    command->kind = CommandKind::NamedKey;
    if (values == 1 && IsKeyName(words[1]) && !KeyWordOfName(words[1], &command->key))
      return "key: " + Quoted(words[1]) +
             " gives no key on a PC: its BIOS has no word for that combination";
    if (values != 1 || !KeyWordOfName(words[1], &command->key))
      return "key takes one name, not " + Quoted(RestAfterFirstWord(line)) +
             ": a key of a US keyboard (a-z, 0-9, minus, slash, space, esc, enter, tab, "
             "backspace, f1-f12, ins, del, home, end, pgup, pgdn, up, down, left, right, "
             "kp0-kp9, kpenter, ...), after any of shift+, ctrl+, alt+ "
             "(type TEXT for characters)";
    return "";
  }
  if (name == "type") {
    command->kind = CommandKind::Type;
    size_t column = 0;
    command->text = TypeText(line, &column);
    if (command->text.empty())
      return "type needs one space and the text to type, e.g. type Hello, world!";
    for (size_t i = 0; i < command->text.size(); ++i) {
      uint16_t word;
      if (!KeyWordOfCharacter(command->text[i], &word))
        return "type: " + emu::ShownText(command->text.substr(i, 1)) + " at column " +
               std::to_string(column + i) +
               " is not a printable ASCII character (for a tab: key tab)";
    }
    return "";
  }
  if (name == "shot") {
    command->kind = CommandKind::Shot;
    std::string_view path = RestAfterFirstWord(line);
    if (path.empty()) return "shot needs a file name, e.g. shot start.png";
    if (!EndsWithPng(path)) return "shot: the file name must end in .png";
    command->path = std::string(path);
    return "";
  }
  return "the command " + Quoted(name) + " is listed but not read";
}

std::string CheckCharacters(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and look like control characters.
    // As unsigned they pass, so comments and file names may hold UTF-8. A carriage return passes
    // only as the one at the line's end, which the reader has already removed.
    unsigned char u = static_cast<unsigned char>(line[i]);
    if (u < 0x20 && u != '\t')
      return "the line holds a control character (" + emu::ShownText(line.substr(i, 1)) +
             " at column " + std::to_string(i + 1) + ")";
  }
  return "";
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

const ScriptCommandForm ScriptCommands[] = {
    {"move", "move X Y", "the mouse to (X, Y)"},
    {"press", "press B", "button B down: left, right or middle"},
    {"release", "release B", "button B up"},
    {"wait", "wait N", "N polls with nothing new (10 ms each)"},
    {"sleep", "sleep S", "the clock S seconds on, at once (up to a day)"},
    {"key", "key [NAME]", "a key; without NAME the key that ends the program"},
    {"type", "type TEXT", "a key for each character of TEXT"},
    {"shot", "shot FILE.png", "the screen as a PNG file"},
};
const size_t ScriptCommandCount = sizeof ScriptCommands / sizeof ScriptCommands[0];

std::string ScriptCommandsUsage(size_t column) {
  std::string usage = "Script commands (one a line; # starts a comment):\n";
  for (const ScriptCommandForm& c : ScriptCommands) {
    std::string line = std::string("  ") + c.form;
    line.resize(line.size() < column ? column : line.size() + 1, ' ');
    usage += line + c.what + "\n";
  }
  return usage;
}

bool IsInputCommand(CommandKind kind) {
  return kind == CommandKind::Move || kind == CommandKind::Press ||
         kind == CommandKind::Release || kind == CommandKind::Key ||
         kind == CommandKind::NamedKey || kind == CommandKind::Type;
}

ScriptReader::Step ScriptReader::Next(Command* command, ScriptError* error) {
  // Once stopped_ is set, after an error or at the end, each further call returns End.
  while (!stopped_ && start_ < all_.size()) {
    size_t end = all_.find('\n', start_);
    // The last line may lack its line break; start_ then lands one past the text's end and the
    // loop stops.
    if (end == std::string_view::npos) end = all_.size();
    std::string_view line = all_.substr(start_, end - start_);
    start_ = end + 1;
    ++lineNumber_;
    // Removes the carriage return of a CR LF line end, which the character check would refuse.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    auto fail = [&](std::string message) {
      error->line = lineNumber_;
      error->message = std::move(message);
      stopped_ = true;
      return Bad;
    };
    if (lineNumber_ == 1 && line.substr(0, ByteOrderMark.size()) == ByteOrderMark)
      return fail("the file begins with a UTF-8 byte order mark (\\xef\\xbb\\xbf); "
                  "a script is plain text: save it without one");
    std::string bad = CheckCharacters(line);
    if (!bad.empty()) return fail(bad);
    std::vector<std::string_view> words = SplitWords(line);
    // Blank and comment lines are skipped before the test for a finished script, so they may
    // follow `key`; another command may not.
    if (words.empty()) continue;
    if (keyLine_ != 0)
      return fail("nothing runs after key (line " + std::to_string(keyLine_) +
                  "): the program has ended there");
    *command = Command();
    command->line = lineNumber_;
    std::string message = ParseCommand(line, words, command);
    if (!message.empty()) return fail(message);
    // Only the plain key closes the script; a named key such as `key enter` lets it go on.
    if (command->kind == CommandKind::Key) keyLine_ = lineNumber_;
    return Read;
  }
  stopped_ = true;
  return End;
}

bool ParseScript(const char* text, size_t length, std::vector<Command>* commands,
                 ScriptError* error) {
  commands->clear();
  ScriptReader reader(text, length);
  Command command;
  for (;;) {
    switch (reader.Next(&command, error)) {
      // The command is empty after the move, but Next assigns a fresh one before it fills it
      // again.
      case ScriptReader::Read: commands->push_back(std::move(command)); break;
      case ScriptReader::End: return true;
      // A script with an error gives no commands at all, not those before the bad line.
      case ScriptReader::Bad: commands->clear(); return false;
    }
  }
}

bool CheckScriptFile(const char* text, size_t length, ScriptError* error) {
  std::string_view all(text, length);
  if (all.empty()) {
    error->line = 1;
    error->message = "the script is empty (a script that only ends the program is `key`)";
    return false;
  }
  bool recording = false;
  for (std::string_view marker : {RecordingMarker, PageRecordingMarker})
    recording = recording || all.substr(0, marker.size()) == marker ||
                (all.size() < marker.size() && marker.substr(0, all.size()) == all);
  if (!recording) return true;
  // The last line, without its line break.
  std::string_view body = all;
  if (body.back() == '\n') body.remove_suffix(1);
  if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
  size_t lastStart = body.rfind('\n');
  std::string_view last = lastStart == std::string_view::npos ? body : body.substr(lastStart + 1);
  if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
  if (last == RecordingEndLine) return true;
  uint32_t lines = 0;
  for (char c : all) lines += c == '\n';
  error->line = lines + 1;  // the line cut short, or the missing one after the last
  error->message = std::string("the recording has no last line '") + RecordingEndLine +
                   "': it was cut short, and a part of it would replay to another screen";
  return false;
}

// Picks the simplest form that holds the word: bare, in single quotes, or as $'...' when there are
// bytes that do not print. An empty word is quoted as '', since bare it would vanish from the
// command line.
std::string ShellQuoted(std::string_view word) {
  bool plain = !word.empty(), printable = true;
  for (char c : word) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f) printable = false;
    if (!(isalnum(u) || c == '/' || c == '.' || c == '_' || c == '-' || c == '+' || c == ',' ||
          c == ':' || c == '='))
      plain = false;
  }
  if (plain) return std::string(word);
  std::string quoted;
  if (printable) {
    quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }
  static const char hex[] = "0123456789abcdef";
  quoted = "$'";
  for (char c : word) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f && c != '\'' && c != '\\') {
      quoted += c;
    } else {
      // Two hex digits are always written, so a character that follows is not taken as part of the
      // number; a line break becomes \x0a.
      quoted += "\\x";
      quoted += hex[u >> 4];
      quoted += hex[u & 15];
    }
  }
  return quoted + "'";
}

std::string RecordingHeader(const std::string& program, const std::string& path,
                            const std::vector<std::string>& machineOptions, RecordedIn where) {
  std::string replay = ShellQuoted(program) + " --headless --script " + ShellQuoted(path);
  for (const std::string& option : machineOptions) replay += " " + ShellQuoted(option);
  const char* marker = where == RecordedIn::Page ? PageRecordingMarker : RecordingMarker;
  return marker + program + "; replay with\n#   " + replay + "\n";
}

std::vector<Command> IdleWaits(uint64_t polls) {
  std::vector<Command> waits;
  while (polls > 0) {
    Command wait;
    wait.kind = CommandKind::Wait;
    wait.count = uint32_t(std::min<uint64_t>(polls, ScriptMaxWait));
    polls -= wait.count;
    waits.push_back(wait);
  }
  return waits;
}

std::string FormatCommand(const Command& command) {
  static const char* const buttons[] = {"left", "right", "middle"};
  // The array follows the values of MouseButtonName; the two orders must stay the same.
  const char* button = buttons[static_cast<int>(command.button)];
  switch (command.kind) {
    case CommandKind::Move:
      return "move " + std::to_string(command.x) + " " + std::to_string(command.y);
    case CommandKind::Press: return std::string("press ") + button;
    case CommandKind::Release: return std::string("release ") + button;
    case CommandKind::Wait: return "wait " + std::to_string(command.count);
    case CommandKind::Sleep: {
      std::string text = "sleep " + std::to_string(command.milliseconds / 1000);
      uint32_t fraction = command.milliseconds % 1000;
      if (fraction != 0) {
        // Adding 1000 keeps the leading zeros: 2050 ms leaves 50, 1050 without its first digit is
        // "050", and the line is "sleep 2.05". The fraction is not zero, so dropping the trailing
        // zeros stops at a digit.
        std::string digits = std::to_string(1000 + fraction).substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
      }
      return text;
    }
    case CommandKind::Key: return "key";
    case CommandKind::Shot: return "shot " + command.path;
    case CommandKind::NamedKey: {
      std::string name = NameOfKeyWord(command.key);
      return name.empty() ? "key" : "key " + name;
    }
    case CommandKind::Type: return "type " + command.text;
  }
  return "";
}

void ScriptWriter::Add(const Command& command) {
  if (command.kind == CommandKind::NamedKey) {
    char character = CharacterOfKeyWord(command.key);
    // Characters only collect here, so that a run of them becomes one `type` line; after the last
    // command Flush must be called, or they are never written.
    if (character != 0) {
      typed_ += character;
      return;
    }
  }
  // The characters before this command must be written first, or the script would replay them
  // after it.
  Flush();
  write_(FormatCommand(command));
}

void ScriptWriter::Flush() {
  // Blanks at either end of a `type` line are easily lost (an editor drops
  // them, a reader misses them): those are written as `key space`.
  std::string run;
  // Takes the run and leaves typed_ empty for the next one.
  run.swap(typed_);
  // first and end bound the part without outer blanks: " ab " gives 1 and 3, written as key space,
  // type ab, key space. A run of blanks alone gets first = its length and end = 0, so the first
  // loop writes them all.
  size_t first = run.find_first_not_of(' ');
  size_t end = first == std::string::npos ? 0 : run.find_last_not_of(' ') + 1;
  if (first == std::string::npos) first = run.size();
  Command key;
  key.kind = CommandKind::NamedKey;
  KeyWordOfCharacter(' ', &key.key);
  for (size_t i = 0; i < first; ++i) write_(FormatCommand(key));
  if (end > first) {
    std::string middle = run.substr(first, end - first);
    uint16_t word;
    KeyWordOfCharacter(middle[0], &word);
    // A single character with a name becomes a `key` line, 'a' as "key a"; '?' has none and is
    // written as "type ?".
    if (middle.size() == 1 && !NameOfKeyWord(word).empty()) {
      Command single = key;
      single.key = word;
      write_(FormatCommand(single));
    } else {
      write_("type " + middle);
    }
  }
  // For a run of blanks alone end is 0, and starting from the larger of the two keeps them from
  // being written twice.
  for (size_t i = std::max(first, end); i < run.size(); ++i) write_(FormatCommand(key));
}

}  // namespace frontend
