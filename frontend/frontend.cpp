#include "frontend/frontend.h"

#include <stdio.h>

#include <string>
#include <vector>

#include "frontend/png_file.h"
#include "frontend/window.h"

namespace frontend {
namespace {

// The machine options as the user gave them: everything in the command line
// that the front-end's own parser did not take.
std::string MachineOptionsText(const std::vector<std::string>& all,
                               const std::vector<std::string>& frontendArgs) {
  std::vector<std::string> rest = all;
  for (size_t i = 0, j = 0; i < all.size() && j < frontendArgs.size(); ++i) {
    if (all[i] == frontendArgs[j]) {
      rest[i].clear();
      ++j;
    }
  }
  std::string text;
  for (const std::string& arg : rest) {
    if (arg.empty()) continue;
    if (!text.empty()) text += ' ';
    text += arg;
  }
  return text;
}

}  // namespace

int FrontendMain(int argc, char** argv, const Program& program) {
  std::vector<std::string> all(argv + 1, argv + argc);
  std::vector<std::string> args = all;
  std::string usage = FrontendUsage(program.name) + emu::MachineOptionsUsage();
  emu::MachineConfig config;
  std::string error;
  if (!emu::ConsumeMachineOptions(&args, &config, &error))
    emu::FailWithUsage(program.name, error, usage);
  FrontendOptions options;
  if (!ParseFrontendOptions(args, &options, &error)) emu::FailWithUsage(program.name, error, usage);
  if (options.help) {
    fputs(usage.c_str(), stdout);
    return 0;
  }
  if (options.headless) return RunHeadless(program, options, config, WritePng);
  return RunWindow(program, options, config, MachineOptionsText(all, args));
}

}  // namespace frontend
