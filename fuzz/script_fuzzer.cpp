// Fuzz target: the headless front-end's script reader.
//
// Whatever the bytes, ParseScript either refuses with the number of a line
// that exists and a one-line message, or returns commands in line order
// that FormatCommand writes back as lines it reads as the same commands.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "frontend/script.h"
#include "fuzz/fuzz_checks.h"

using frontend::Command;

namespace {

uint32_t LineCount(const uint8_t* data, size_t size) {
  uint32_t lines = 1;
  for (size_t i = 0; i < size; ++i)
    if (data[i] == '\n') ++lines;
  return lines;
}

bool SameCommand(const Command& a, const Command& b) {
  return a.kind == b.kind && a.x == b.x && a.y == b.y && a.button == b.button &&
         a.count == b.count && a.milliseconds == b.milliseconds && a.path == b.path &&
         a.key == b.key && a.text == b.text;
}

void CheckRoundTrip(const Command& command) {
  const std::string line = frontend::FormatCommand(command);
  std::vector<Command> again;
  frontend::ScriptError error;
  if (!frontend::ParseScript(line.data(), line.size(), &again, &error))
    fuzzcheck::Fail("formatted command refused", line + ": " + error.message);
  if (again.size() != 1 || !SameCommand(again[0], command))
    fuzzcheck::Fail("formatted command reads back differently", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<Command> commands;
  frontend::ScriptError error;
  const char* text = reinterpret_cast<const char*>(data);
  if (!frontend::ParseScript(text, size, &commands, &error)) {
    fuzzcheck::ExpectOneLine(error.message);
    if (error.line < 1 || error.line > LineCount(data, size))
      fuzzcheck::Fail("error line out of range", std::to_string(error.line));
    if (!commands.empty()) fuzzcheck::Fail("refused script left commands", error.message);
    return 0;
  }
  uint32_t previousLine = 0;
  for (const Command& command : commands) {
    if (command.line <= previousLine) fuzzcheck::Fail("commands out of line order", "");
    previousLine = command.line;
    CheckRoundTrip(command);
  }
  return 0;
}
