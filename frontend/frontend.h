// The host programs demo800 and demo640: the emulated PC with the program
// running on it, in an SDL2 window or headless from a script.
//
// Contract.
// - FrontendMain takes the emulated PC's options out of the command line,
//   then the front-end's own (frontend/options.h); a bad option gives one
//   line and the usage on stderr and exit status 2.
// - Headless (--headless --script FILE): a script with a bad line gives
//   "FILE:LINE: message" on stderr, runs nothing and exits with 2. Otherwise
//   the program runs to its end: status 0, or 1 when a shot or the tone
//   file could not be written; the program's own exit status (a failed
//   mode set) is passed through.
// - Window (no --headless): without a display, one line naming --headless
//   and status 2.
#pragma once

#include <stdint.h>

#include <string>

#include "frontend/options.h"
#include "pc/emu/machine.h"

namespace frontend {

struct Program {
  const char* name;       // for messages and the window title
  void (*entry)();        // the whole program, start to end
  int16_t width, height;  // the screen it sets
};

int FrontendMain(int argc, char** argv, const Program& program);

int RunHeadless(const Program& program, const FrontendOptions& options,
                const emu::MachineConfig& config);
// machineOptions: the emulated PC's options as given, for the recording's
// header (a replay needs the same machine).
int RunWindow(const Program& program, const FrontendOptions& options,
              const emu::MachineConfig& config, const std::string& machineOptions);

// "500 0.1": the frequency and the duration in ticks, as the program gave it.
std::string FormatTone(const emu::Tone& tone);
// Writes the tone log, one tone a line; false with a message on failure.
bool WriteToneLog(const std::string& path, std::string* error);

}  // namespace frontend
