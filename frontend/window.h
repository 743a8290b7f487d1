// The window front-end (library frontend_window, SDL2): the emulated screen
// in a window, the host mouse as the emulated mouse, tones as square waves.
//
// Contract.
// - RunWindow runs the program to its end and gives status 0; without a
//   display (or when SDL cannot open a window) it prints one line naming
//   --headless and gives 2, as it does when the recording cannot be
//   written.
// - With --record the window writes what the user does as a script that a
//   headless run replays to the same screens; machineOptions are the
//   emulated PC's options as given, for the recording's header (a replay
//   needs the same machine).
#pragma once

#include <string>

#include "frontend/headless.h"

namespace frontend {

int RunWindow(const Program& program, const FrontendOptions& options,
              const emu::MachineConfig& config, const std::string& machineOptions);

}  // namespace frontend
