// Input scripts: the text a headless run replays and a window run records.
//
// Contract.
// - One command a line: `move X Y`, `press B`, `release B` (B is left, right
//   or middle), `wait N`, `sleep S` (seconds, up to three decimals), `key`,
//   `shot FILE.png`. Blank lines and `#` comments (at the start of a line or
//   after a blank) are ignored; lines may end in CR LF.
// - ParseScript is a pure function of the buffer: it reads nothing else,
//   never reads past `length` bytes, and on the first bad line returns false
//   with that line's number and a one-line message. A command after `key`
//   is an error too: the program has ended by then, so it would never run.
// - FormatCommand gives the line that ParseScript reads back as the same
//   command (the recorder writes scripts with it).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace frontend {

enum class CommandKind { Move, Press, Release, Wait, Sleep, Key, Shot };
enum class MouseButtonName { Left, Right, Middle };

struct Command {
  CommandKind kind = CommandKind::Wait;
  int32_t x = 0, y = 0;                     // Move
  MouseButtonName button = MouseButtonName::Left;  // Press, Release
  uint32_t count = 0;                       // Wait: polls
  uint32_t milliseconds = 0;                // Sleep
  std::string path;                         // Shot
  uint32_t line = 0;                        // where it came from (0: made up)
};

struct ScriptError {
  uint32_t line = 0;
  std::string message;
};

// Largest values a line may carry; beyond them a number is refused rather
// than wrapped.
constexpr int32_t ScriptMaxCoordinate = 1000000;
constexpr uint32_t ScriptMaxWait = 1000000000;
constexpr uint32_t ScriptMaxSleepSeconds = 86400;

bool ParseScript(const char* text, size_t length, std::vector<Command>* commands,
                 ScriptError* error);
std::string FormatCommand(const Command& command);

// True for the commands that reach the program as a driver event or a key.
bool IsInputCommand(CommandKind kind);

}  // namespace frontend
