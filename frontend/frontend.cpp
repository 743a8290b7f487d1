#include "frontend/frontend.h"

#include <stdio.h>

#include <string>
#include <vector>

#include "frontend/png_file.h"
#include "frontend/window.h"
#include "pc/emu/option_table.h"

namespace frontend {
namespace {

// The machine options as the user gave them: everything in the command line
// that the front-end's own parser did not take.
std::vector<std::string> MachineOptions(const std::vector<std::string>& all,
                                        const std::vector<std::string>& frontendArgs) {
  std::vector<std::string> rest;
  size_t j = 0;
  for (const std::string& arg : all) {
    if (j < frontendArgs.size() && arg == frontendArgs[j]) ++j;
    else rest.push_back(arg);
  }
  return rest;
}

// The files the machine options read: the value after each font option.
std::vector<std::string> MachineInputs(const std::vector<std::string>& machineOptions) {
  std::vector<std::string> files;
  for (size_t i = 0; i + 1 < machineOptions.size(); ++i) {
    const std::string& word = machineOptions[i];
    if (word == "--font8" || word == "--font14" || word == "--font16") files.push_back(machineOptions[++i]);
  }
  return files;
}

}  // namespace

int FrontendMain(int argc, char** argv, const Program& program) {
  std::vector<std::string> all(argv + 1, argv + argc);
  std::vector<std::string> args = all;
  std::string usage = FrontendUsage(program.name) + emu::MachineOptionsUsage();
  emu::MachineConfig config;
  std::string error;
  bool fileProblem = false;
  if (!emu::ConsumeMachineOptions(&args, &config, &error, &fileProblem)) {
    // A font that cannot be used is the file's problem, not the line's.
    if (fileProblem) {
      fprintf(stderr, "%s: %s\n", program.name, error.c_str());
      return ExitBadInput;
    }
    emu::FailWithUsage(program.name, error, usage);
  }
  FrontendOptions options;
  if (!ParseFrontendOptions(args, &options, &error)) emu::FailWithUsage(program.name, error, usage);
  if (options.help) {
    fputs(usage.c_str(), stdout);
    return ExitOk;
  }
  const std::vector<std::string> machineOptions = MachineOptions(all, args);
  options.inputs = MachineInputs(machineOptions);
  if (options.headless) return RunHeadless(program, options, config, WritePng);
  return RunWindow(program, options, config, machineOptions);
}

}  // namespace frontend
