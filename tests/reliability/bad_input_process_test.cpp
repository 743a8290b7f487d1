// The regression corpus of the script and command-line fuzz targets, fed to
// the real demo800 program: every input the parsers refuse must end the
// program with status 2 and the parser's message as the first line on
// stderr ("FILE:LINE: message" alone for a script), whatever the bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/options.h"
#include "frontend/script.h"
#include "pc/emu/machine.h"
#include "pc/emu/option_table.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;

// Runs demo800 with `args` in a scratch folder of this process.
ProcessOutcome RunProgram(const std::vector<std::string>& args) {
  // Per process: ctest runs the two tests side by side.
  const fs::path folder =
      fs::path(testing::TempDir()) / ("bad-input-run-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // Without a display the window front-end refuses too; keep it that way.
  return RunInFolder(DEMO800_PATH, args, folder, false);
}

std::vector<fs::path> CorpusFiles(const char* target) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(FUZZ_CORPUS_DIR) / target))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(ReliabilityBadInput, RefusedScriptsGiveTheirLineAndStatus2) {
  int refused = 0;
  for (const fs::path& file : CorpusFiles("script")) {
    const std::string text = ReadAll(file);
    std::vector<frontend::Command> commands;
    frontend::ScriptError error;
    if (frontend::ParseScript(text.data(), text.size(), &commands, &error) &&
        frontend::CheckScriptFile(text.data(), text.size(), &error))
      continue;
    ++refused;
    SCOPED_TRACE(file.filename().string());
    const ProcessOutcome r = RunProgram({"--headless", "--script", file.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, emu::ShownText(file.string()) + ":" + std::to_string(error.line) + ": " +
                         error.message + "\n");
  }
  EXPECT_GT(refused, 20) << "the corpus lost its bad scripts";
}

// The fuzz target's reading of an input as a command line: one argument a
// line. Inputs whose words hold a NUL cannot be a command line, and font
// options would need the target's own files; both are left out here.
bool CommandLine(const std::string& text, std::vector<std::string>* args) {
  args->clear();
  std::string current;
  for (char c : text) {
    if (c == '\0') return false;
    if (c == '\n') {
      args->push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) args->push_back(current);
  for (const std::string& a : *args)
    if (a.rfind("--font", 0) == 0) return false;
  return args->size() <= 64;
}

TEST(ReliabilityBadInput, RefusedCommandLinesGiveOneLineAndStatus2) {
  int refused = 0;
  for (const fs::path& file : CorpusFiles("options")) {
    std::vector<std::string> args;
    if (!CommandLine(ReadAll(file), &args)) continue;
    std::vector<std::string> rest = args;
    emu::MachineConfig config;
    std::string error;
    frontend::FrontendOptions options;
    if (emu::ConsumeMachineOptions(&rest, &config, &error) &&
        frontend::ParseFrontendOptions(rest, &options, &error))
      continue;
    ++refused;
    SCOPED_TRACE(file.filename().string());
    const ProcessOutcome r = RunProgram(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(FirstLine(r.err), "demo800: " + error);
  }
  EXPECT_GT(refused, 20) << "the corpus lost its bad command lines";
}

// A folder opens like a file on Linux and reads as nothing: taken as an
// empty script, the program would run and end as if all were well.
TEST(ReliabilityBadInput, ScriptNamingAFolderIsRefusedWithOneLine) {
  const fs::path folder = fs::path(testing::TempDir()) / ("script-folder-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const ProcessOutcome r = RunProgram({"--headless", "--script", folder.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
