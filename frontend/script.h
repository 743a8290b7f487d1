// Input scripts: the text a headless run replays and a window run records.
//
// Contract.
// - One command a line: `move X Y`, `press B`, `release B` (B is left, right
//   or middle), `wait N`, `sleep S` (seconds, up to three decimals), `key`,
//   `key NAME`, `type TEXT`, `shot FILE.png`. Blank lines and `#` comments
//   (at the start of a line or after a blank) are ignored; lines may end in
//   CR LF.
// - `key NAME` is one key with the BIOS word a PC with a US keyboard gives
//   for it (KeyWordOfName, frontend/key_places.h): a key's name (a-z, 0-9,
//   minus, esc, enter, tab, f1-f12, home, up, kp5, ...) after any of
//   shift+, ctrl+ and alt+, as in `key alt+b`, `key ctrl+a`, `key f5`,
//   `key home`, `key kp5`; a combination that gives no word on a PC
//   (`key ctrl+1`) is refused with a line saying so. `type TEXT` is
//   one key for each character of TEXT, the rest of the line after `type`
//   and one space, kept verbatim (blanks and `#` included: a `type` line
//   has no comment); TEXT holds printable ASCII only (KeyWordOfCharacter).
//   Both are ordinary input: more commands may follow.
// - ParseScript is a pure function of the buffer: it reads nothing else,
//   never reads past `length` bytes, and on the first bad line returns false
//   with that line's number and a one-line message. A command after plain
//   `key` is an error too: that key ends the program (it is the script's
//   end), so the command would never run.
//   A file that begins with a UTF-8 byte order mark is refused on line 1
//   with a message saying so (a script is plain ASCII; its first word would
//   otherwise read as an unknown command).
// - `wait` takes up to ScriptMaxWait polls and `sleep` up to
//   ScriptMaxSleepSeconds: an hour of the program's time for a wait (about
//   10 s of the release build's time headless, each poll being a pass of
//   the program), a day for a sleep (a jump costs nothing, and the clock
//   wraps at midnight, so no longer jump is ever needed); beyond, the line
//   is refused. The window
//   writes longer idle spans as several lines.
// - ScriptReader reads the same lines one command at a time, so that a run
//   holds the text and one command, not a list as large as the file;
//   ParseScript is that reader to the end.
// - Recordings (the window's --record, the browser page's download,
//   frontend/recorder.h) begin with RecordingMarker or PageRecordingMarker
//   and end with RecordingEndLine, a comment to every other reader.
//   CheckScriptFile checks what only the whole file shows: a file that
//   begins with either marker (or is cut inside one) must end with that
//   line, or it is refused
//   as cut short, so that a recording cut anywhere is never replayed as if
//   it were whole; an empty file is refused too (it is far more likely a
//   failed write than a wish to run nothing). Hand-written scripts, which do
//   not begin with the marker, need no end line.
// - RecordingHeader is the recording's first lines: the marker of where it
//   was made and a replay
//   command line with every word shell-quoted (ShellQuoted), bytes outside
//   printable ASCII as $'\xHH', so no byte of a path can end the comment.
// - FormatCommand gives the line that ParseScript reads back as the same
//   command (the recorder writes scripts with it). A NamedKey whose word
//   has no name (only a made-up command can hold one) is written as plain
//   `key`.
// - ScriptWriter is the recorder's FormatCommand: it writes a run of
//   printable keys given one after another as one `type` line (which
//   replays as the same keys at the same polls), and keys with a name as
//   `key NAME`.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/key_places.h"

namespace frontend {

// Key is plain `key`, the script's end; NamedKey is `key NAME`, Type is
// `type TEXT`.
enum class CommandKind { Move, Press, Release, Wait, Sleep, Key, Shot, NamedKey, Type };
enum class MouseButtonName { Left, Right, Middle };

struct Command {
  CommandKind kind = CommandKind::Wait;
  int32_t x = 0, y = 0;                     // Move
  MouseButtonName button = MouseButtonName::Left;  // Press, Release
  uint32_t count = 0;                       // Wait: polls
  uint32_t milliseconds = 0;                // Sleep
  std::string path;                         // Shot
  uint16_t key = 0;                         // NamedKey: the BIOS key word
  std::string text;                         // Type: printable ASCII, not empty
  uint32_t line = 0;                        // where it came from (0: made up)
};

struct ScriptError {
  uint32_t line = 0;
  std::string message;
};

// Every command of a script, as the usage (--help) and the message for an
// unknown command list them. ParseCommand takes exactly these names: it
// refuses any other before it looks further, so a command cannot be taken
// and not listed.
struct ScriptCommandForm {
  const char* name;
  const char* form;  // how it is written
  const char* what;  // what it does, in a few words
};
extern const ScriptCommandForm ScriptCommands[];
extern const size_t ScriptCommandCount;
// The script commands' part of the usage: one line a command.
std::string ScriptCommandsUsage(size_t column);

// Largest values a line may carry; beyond them a number is refused rather
// than wrapped.
constexpr int32_t ScriptMaxCoordinate = 1000000;
constexpr uint32_t ScriptMaxWait = 360000;         // an hour at 10 ms a poll
constexpr uint32_t ScriptMaxSleepSeconds = 86400;  // a day: the clock wraps daily

class ScriptReader {
 public:
  ScriptReader(const char* text, size_t length) : all_(text, length) {}
  enum Step { Read, End, Bad };
  // The next command (Read), the end of the text (End), or the first bad
  // line (Bad, with *error); after End or Bad it stays there.
  Step Next(Command* command, ScriptError* error);

 private:
  std::string_view all_;
  size_t start_ = 0;
  uint32_t lineNumber_ = 0;
  uint32_t keyLine_ = 0;
  bool stopped_ = false;
};

bool ParseScript(const char* text, size_t length, std::vector<Command>* commands,
                 ScriptError* error);

// Where a recording was made; its first line says so.
enum class RecordedIn { Window, Page };
constexpr char RecordingMarker[] = "# recorded in the window of ";
constexpr char PageRecordingMarker[] = "# recorded in the browser page of ";
constexpr char RecordingEndLine[] = "# end of recording";
bool CheckScriptFile(const char* text, size_t length, ScriptError* error);
std::string ShellQuoted(std::string_view word);
// "# recorded in the window of NAME; replay with\n#   NAME --headless
// --script PATH MACHINE-OPTIONS\n" (the page's marker for RecordedIn::Page)
std::string RecordingHeader(const std::string& program, const std::string& path,
                            const std::vector<std::string>& machineOptions,
                            RecordedIn where = RecordedIn::Window);
// `polls` idle ready polls as `wait` commands of at most ScriptMaxWait
// polls each, which replay as their sum (none for 0).
std::vector<Command> IdleWaits(uint64_t polls);
std::string FormatCommand(const Command& command);

// True for the commands that reach the program as a driver event or a key.
bool IsInputCommand(CommandKind kind);

class ScriptWriter {
 public:
  explicit ScriptWriter(std::function<void(const std::string& line)> write)
      : write_(std::move(write)) {}
  // Writes the command's line, or holds a printable key for a `type` line.
  void Add(const Command& command);
  // Writes the keys held; call before the end.
  void Flush();

 private:
  std::function<void(const std::string& line)> write_;
  std::string typed_;
};

}  // namespace frontend
