// The window front-end (library frontend_window, SDL2): the emulated screen
// in a window, the host mouse as the emulated mouse, tones as square waves.
//
// Contract.
// - RunWindow refuses outputs that are the same file as an input or each
//   other (--record, --tones) with one line and status 2 before it looks
//   for a display; without a display (or when SDL cannot open a window) it
//   prints one line naming --headless and gives 2. Both outputs are opened
//   before the program starts (status 3 when one cannot be).
// - The program then runs to its end: its own nonzero status is passed
//   through, else 3 when a write or the close of the recording or the tone
//   log failed (one line naming the file and the reason), else 0.
// - With --record the window writes what the user does as a script that a
//   headless run replays to the same screens, between RecordingHeader (with
//   the replay's command line, machineOptions being the emulated PC's
//   options as given: a replay needs the same machine) and
//   RecordingEndLine, which the replay requires (frontend/script.h).
#pragma once

#include <string>
#include <vector>

#include "frontend/headless.h"

namespace frontend {

int RunWindow(const Program& program, const FrontendOptions& options,
              const emu::MachineConfig& config, const std::vector<std::string>& machineOptions);

}  // namespace frontend
