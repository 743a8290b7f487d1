// The host programs demo800 and demo640 (and the tests' stand-in): the
// command line, then a headless run or the window. Library frontend_program,
// which links all the front-end libraries.
//
// Contract.
// - FrontendMain takes the emulated PC's options out of the command line,
//   then the front-end's own (frontend/options.h); a bad option gives one
//   line and the usage on stderr and exit status 2; --help prints the usage.
// - Headless (--headless --script FILE): RunHeadless (frontend/headless.h),
//   shots written as PNG files.
// - Window (no --headless): RunWindow (frontend/window.h).
#pragma once

#include "frontend/headless.h"

namespace frontend {

int FrontendMain(int argc, char** argv, const Program& program);

}  // namespace frontend
