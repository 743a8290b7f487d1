// A headless run: the program on the emulated PC, driven by a script, with
// no window and no SDL. Everything here (with frontend/runner.h,
// frontend/script.h, frontend/screen_image.h and frontend/options.h) is the
// library frontend_headless, which needs only the emulated PC: any front-end
// (the programs' own, a browser's) can run scripts with it.
//
// Contract.
// - RunHeadless reads the script: one it cannot read, or with a bad line
//   ("FILE:LINE: message" on stderr), runs nothing and gives status 2.
//   Otherwise the program runs to its end: status 0, or 1 when a shot or the
//   tone file could not be written; the program's own exit status (a failed
//   mode set) is passed through. Each shot is handed to `writeImage` with
//   the path the script names (the programs pass WritePng).
#pragma once

#include <stdint.h>

#include <functional>
#include <string>

#include "frontend/options.h"
#include "frontend/screen_image.h"
#include "pc/emu/machine.h"

namespace frontend {

// The window takes its size from the mode the program sets.
struct Program {
  const char* name;  // for messages and the window title
  void (*entry)();   // the whole program, start to end
};

// Writes one shot; false with a one-line message on failure.
using ImageWriter =
    std::function<bool(const std::string& path, const RgbImage& image, std::string* error)>;

int RunHeadless(const Program& program, const FrontendOptions& options,
                const emu::MachineConfig& config, const ImageWriter& writeImage);

// "500 0.1": the frequency and the duration in ticks, as the program gave it.
std::string FormatTone(const emu::Tone& tone);
// Writes the tone log, one tone a line; false with a message on failure.
bool WriteToneLog(const std::string& path, std::string* error);

}  // namespace frontend
