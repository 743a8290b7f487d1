#include "frontend/headless.h"

#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "frontend/runner.h"

namespace frontend {
namespace {

bool ReadWholeFile(const std::string& path, std::string* text, std::string* error) {
  // A folder opens as a stream that reads as empty, and a device may never
  // end: only a regular file is a script.
  std::error_code status;
  if (std::filesystem::exists(path, status) && !std::filesystem::is_regular_file(path, status)) {
    *error = "cannot read " + path + ": not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    *error = "cannot read " + path;
    return false;
  }
  *text = content.str();
  return true;
}

}  // namespace

std::string FormatTone(const emu::Tone& tone) {
  std::string text = std::to_string(tone.frequency) + " " + std::to_string(tone.tenthsOfTick / 10);
  if (tone.tenthsOfTick % 10) text += "." + std::to_string(tone.tenthsOfTick % 10);
  return text;
}

bool WriteToneLog(const std::string& path, std::string* error) {
  FILE* file = fopen(path.c_str(), "w");
  if (!file) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  for (const emu::Tone& tone : emu::ToneLog()) fprintf(file, "%s\n", FormatTone(tone).c_str());
  if (fclose(file) != 0) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

int RunHeadless(const Program& program, const FrontendOptions& options,
                const emu::MachineConfig& config, const ImageWriter& writeImage) {
  std::string text, error;
  if (!ReadWholeFile(options.script, &text, &error)) {
    fprintf(stderr, "%s: %s\n", program.name, error.c_str());
    return 2;
  }
  std::vector<Command> commands;
  ScriptError scriptError;
  if (!ParseScript(text.data(), text.size(), &commands, &scriptError)) {
    fprintf(stderr, "%s:%u: %s\n", options.script.c_str(), scriptError.line,
            scriptError.message.c_str());
    return 2;
  }

  emu::ResetMachine(config);
  Runner runner;
  runner.commands.assign(commands.begin(), commands.end());
  runner.finishWhenDone = true;
  const std::string& scriptName = options.script;
  runner.takeShot = [&scriptName, &writeImage](const Command& shot) {
    RgbImage image;
    std::string failure;
    if (CaptureScreen(&image, &failure) && writeImage(shot.path, image, &failure)) return true;
    fprintf(stderr, "%s:%u: shot %s: %s\n", scriptName.c_str(), shot.line, shot.path.c_str(),
            failure.c_str());
    return false;
  };
  bool tonesWritten = true;
  auto writeTones = [&]() {
    if (options.tones.empty()) return;
    std::string failure;
    tonesWritten = WriteToneLog(options.tones, &failure);
    if (!tonesWritten) fprintf(stderr, "%s: %s\n", program.name, failure.c_str());
  };
  emu::SetInputHook([&runner](emu::PollKind kind) { return RunnerPoll(&runner, kind); });
  // A failed start ends the program through ProgramExit: its status stands.
  emu::SetExitHook([&writeTones](uint8_t) {
    writeTones();
    fflush(stdout);
  });
  program.entry();
  emu::SetInputHook(nullptr);
  emu::SetExitHook(nullptr);
  writeTones();
  return runner.shotFailed || !tonesWritten ? 1 : 0;
}

}  // namespace frontend
