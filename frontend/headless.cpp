#include "frontend/headless.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "frontend/runner.h"
#include "pc/emu/option_table.h"

namespace frontend {
namespace {

using emu::ShownText;

// What makes two names the same file: the device and inode of a file that
// exists, else the absolute path with every existing part resolved (links,
// "..", "."), so that ./a.png, a.png and a link to it all match.
std::string FileIdentity(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0)
    return "i" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
  std::error_code status;
  std::filesystem::path absolute = std::filesystem::absolute(path, status);
  std::filesystem::path normal = std::filesystem::weakly_canonical(absolute, status);
  return "p" + (status ? absolute.lexically_normal() : normal).string();
}

std::string Describe(const NamedFile& file) { return file.what + " " + ShownText(file.path); }

}  // namespace

bool CheckOutputsApart(const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs,
                       std::string* error) {
  std::map<std::string, const NamedFile*> seen;
  for (const NamedFile& input : inputs) seen.emplace(FileIdentity(input.path), &input);
  for (const NamedFile& output : outputs) {
    auto [at, fresh] = seen.emplace(FileIdentity(output.path), &output);
    if (fresh) continue;
    *error = Describe(output) + " is the same file as " + Describe(*at->second) +
             "; nothing was run";
    return false;
  }
  return true;
}

bool PrepareOutputs(const std::vector<NamedFile>& outputs, std::vector<std::string>* created,
                    std::string* error) {
  for (const NamedFile& output : outputs) {
    // Opened without truncating: a run that cannot start leaves the files
    // as they were, and one that ends early removes those it made.
    bool existed = access(output.path.c_str(), F_OK) == 0;
    int fd = open(output.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      *error = Describe(output) + ": cannot write " + ShownText(output.path) + ": " +
               std::strerror(errno);
      RemoveFiles(created);
      return false;
    }
    close(fd);
    if (!existed) created->push_back(output.path);
  }
  return true;
}

void RemoveFiles(std::vector<std::string>* paths) {
  for (const std::string& path : *paths) unlink(path.c_str());
  paths->clear();
}

std::string FormatTone(const emu::Tone& tone) {
  std::string text = std::to_string(tone.frequency) + " " + std::to_string(tone.tenthsOfTick / 10);
  if (tone.tenthsOfTick % 10) text += "." + std::to_string(tone.tenthsOfTick % 10);
  return text;
}

bool WriteToneLog(const std::string& path, std::string* error) {
  FILE* file = fopen(path.c_str(), "w");
  bool written = file != nullptr;
  for (const emu::Tone& tone : emu::ToneLog()) {
    if (!written) break;
    written = fprintf(file, "%s\n", FormatTone(tone).c_str()) >= 0;
  }
  int reason = errno;
  if (file && fclose(file) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (!written) *error = "cannot write " + ShownText(path) + ": " + std::strerror(reason);
  return written;
}

int RunHeadless(const Program& program, const FrontendOptions& options,
                const emu::MachineConfig& config, const ImageWriter& writeImage,
                bool shotsAreFiles) {
  std::string text, error;
  if (!emu::ReadInputFile(options.script, SIZE_MAX, &text, &error)) {
    fprintf(stderr, "%s: %s\n", program.name, error.c_str());
    return ExitBadInput;
  }
  const std::string scriptName = ShownText(options.script);
  ScriptError scriptError;
  auto refuse = [&]() {
    fprintf(stderr, "%s:%u: %s\n", scriptName.c_str(), scriptError.line,
            scriptError.message.c_str());
    return ExitBadInput;
  };

  // Every line is read once before anything runs (a bad line runs
  // nothing), keeping only the shots' names; the run reads the text again.
  struct Shot {
    std::string path;
    uint32_t line;
  };
  std::vector<Shot> shots;
  {
    ScriptReader reader(text.data(), text.size());
    Command command;
    for (ScriptReader::Step step; (step = reader.Next(&command, &scriptError)) != ScriptReader::End;) {
      if (step == ScriptReader::Bad) return refuse();
      if (command.kind == CommandKind::Shot) shots.push_back({std::move(command.path), command.line});
    }
  }
  if (!CheckScriptFile(text.data(), text.size(), &scriptError)) return refuse();

  std::vector<NamedFile> inputs = {{options.script, "the script"}};
  for (const std::string& path : options.inputs) inputs.push_back({path, "the input"});
  std::vector<NamedFile> outputs;
  if (!options.tones.empty()) outputs.push_back({options.tones, "--tones"});
  if (shotsAreFiles)
    for (const Shot& shot : shots)
      outputs.push_back({shot.path, "line " + std::to_string(shot.line) + "'s shot"});
  if (!CheckOutputsApart(inputs, outputs, &error)) {
    fprintf(stderr, "%s: %s\n", program.name, error.c_str());
    return ExitBadInput;
  }
  std::vector<std::string> created;
  if (!PrepareOutputs(outputs, &created, &error)) {
    fprintf(stderr, "%s: %s\n", program.name, error.c_str());
    return ExitOutputFailed;
  }

  emu::ResetMachine(config);
  Runner runner;
  ScriptReader reader(text.data(), text.size());
  runner.next = [&reader](Command* command) {
    ScriptError ignored;  // read once already: no line is bad
    return reader.Next(command, &ignored) == ScriptReader::Read;
  };
  runner.finishWhenDone = true;
  size_t shotsTried = 0;
  runner.takeShot = [&](const Command& shot) {
    ++shotsTried;
    RgbImage image;
    std::string failure;
    if (CaptureScreen(&image, &failure) && writeImage(shot.path, image, &failure)) return true;
    fprintf(stderr, "%s:%u: shot %s: %s\n", scriptName.c_str(), shot.line,
            ShownText(shot.path).c_str(), failure.c_str());
    return false;
  };
  // The script's commands the program ended before: the first (that line,
  // or 0 for none) and how many. A `wait` counting down when the program
  // ended has run; a `type` with keys given has not, all its keys are due.
  auto leftOver = [&](uint32_t* firstLine, std::string* first) {
    size_t count = 0;
    *firstLine = 0;
    auto add = [&](const Command& command) {
      if (command.line == 0) return;  // the runner's own finish
      if (count++ == 0) {
        *firstLine = command.line;
        *first = ShownText(FormatCommand(command)) + " not run";
      }
    };
    for (size_t i = 0; i < runner.commands.size(); ++i)
      if (i > 0 || runner.commands[i].kind != CommandKind::Wait || !FrontCommandBegun(runner))
        add(runner.commands[i]);
    if (count > 0 && FrontCommandBegun(runner) && runner.commands.front().kind == CommandKind::Type)
      *first = ShownText(FormatCommand(runner.commands.front())) + " cut short after " +
               std::to_string(runner.typed) + " of its " +
               std::to_string(runner.commands.front().text.size()) + " keys";
    if (runner.next) {
      Command command;
      while (runner.next(&command)) add(command);
      runner.next = nullptr;
    }
    return count;
  };
  bool stopped = false;  // by the bound on polls after the script's end
  // The end of the run, whichever way the program ends: its own status
  // comes first (or the stop), then whether every output was written, then
  // whether the script was run to its end.
  auto finish = [&](int programStatus) {
    bool outputFailed = runner.shotFailed;
    if (!options.tones.empty()) {
      std::string failure;
      if (!WriteToneLog(options.tones, &failure)) {
        fprintf(stderr, "%s: %s\n", program.name, failure.c_str());
        outputFailed = true;
      }
    }
    if (shotsTried < shots.size()) {
      const Shot& first = shots[shotsTried];
      size_t missing = shots.size() - shotsTried;
      fprintf(stderr, "%s:%u: shot %s not taken: the program ended first (%zu shot%s not taken)\n",
              scriptName.c_str(), first.line, ShownText(first.path).c_str(), missing,
              missing == 1 ? "" : "s");
      outputFailed = true;
      // Files the run made for shots it never took go again.
      std::set<std::string> made(created.begin(), created.end());
      std::vector<std::string> untaken;
      for (size_t i = shotsTried; i < shots.size(); ++i)
        if (made.count(shots[i].path)) untaken.push_back(shots[i].path);
      RemoveFiles(&untaken);
    }
    uint32_t firstLine = 0;
    std::string first;
    size_t notRun = leftOver(&firstLine, &first);
    // A shot among them was named above, as the output it is.
    bool scriptCut = notRun > 0 && shotsTried == shots.size();
    if (scriptCut)
      fprintf(stderr, "%s:%u: %s: the program ended first (%zu command%s not run)\n",
              scriptName.c_str(), firstLine, first.c_str(), notRun, notRun == 1 ? "" : "s");
    fflush(stdout);
    fflush(stderr);
    if (programStatus != 0) return programStatus;
    if (stopped) return ExitNotEnded;
    if (outputFailed) return ExitOutputFailed;
    return scriptCut ? ExitScriptCut : ExitOk;
  };
  runner.notEnded = [&]() {
    fprintf(stderr,
            "%s: the program did not end within %u polls (an hour of its time) after the last "
            "command of %s; it was stopped\n",
            program.name, runner.endPolls, scriptName.c_str());
    stopped = true;
    exit(finish(0));
  };
  emu::SetInputHook([&runner](emu::PollKind kind) { return RunnerPoll(&runner, kind); });
  // A program that ends through ProgramExit (a failed start) ends the
  // process there, with its own status.
  emu::SetExitHook([&finish](uint8_t status) { exit(finish(status)); });
  program.entry();
  emu::SetInputHook(nullptr);
  emu::SetExitHook(nullptr);
  return finish(0);
}

}  // namespace frontend
