// The front-end's own command line (the emulated PC's options are taken out
// first by emu::ConsumeMachineOptions).
//
// Contract.
// - ParseFrontendOptions is a pure function of the argument list: on the
//   first problem it returns false with a one-line message; the caller
//   prints it with the usage and exits with status 2.
// - A headless run needs --script; --scale and --record belong to the
//   window; --tones works in both. No option may be given twice ("--scale
//   is given twice", in the emulated PC's words too) and no bare word is
//   taken.
// - The options and their usage lines are one table (pc/emu/option_table.h);
//   FrontendUsage prints it.
#pragma once

#include <string>
#include <vector>

namespace frontend {

struct FrontendOptions {
  bool help = false;
  bool headless = false;
  std::string script;  // --script FILE (headless)
  std::string tones;   // --tones FILE
  std::string record;  // --record FILE (window)
  int scale = 1;       // --scale N (window)
  // Files the emulated PC's options read (fonts): no output may be one of
  // them. FrontendMain fills it; the parser leaves it empty.
  std::vector<std::string> inputs;
};

constexpr int MaxScale = 8;

bool ParseFrontendOptions(const std::vector<std::string>& args, FrontendOptions* options,
                          std::string* error);

// The usage lines for program `name`, without the emulated PC's options.
std::string FrontendUsage(const std::string& name);

}  // namespace frontend
