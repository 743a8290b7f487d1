// Fuzz target: the command line of demo800/demo640 (the emulated PC's
// options, then the front-end's own).
//
// The input is the argument list, one argument a line. Font options get a
// path this target chooses (a good table, a short one or a missing file)
// instead of the fuzzed word, so that the fuzzer never opens whatever file
// a word happens to name. Either parser may refuse, with one line; what
// the machine parser leaves must contain none of its own options.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "frontend/options.h"
#include "fuzz/fuzz_checks.h"
#include "pc/emu/machine.h"

namespace {

struct FontFiles {
  std::string good[3], shortOne, missing;
  FontFiles() {
    const unsigned rows[3] = {8, 14, 16};
    for (int i = 0; i < 3; ++i) {
      good[i] = fuzzcheck::ScratchPath("font" + std::to_string(rows[i]));
      std::vector<uint8_t> table(256 * rows[i], 0x5A);
      fuzzcheck::WriteFile(good[i], table.data(), table.size());
    }
    shortOne = fuzzcheck::ScratchPath("font-short");
    const uint8_t few[3] = {1, 2, 3};
    fuzzcheck::WriteFile(shortOne, few, sizeof few);
    missing = fuzzcheck::ScratchPath("font-missing");
  }
  const std::string& Pick(const std::string& word) const {
    const unsigned choice = word.empty() ? 0 : uint8_t(word[0]) % 5;
    return choice < 3 ? good[choice] : choice == 3 ? shortOne : missing;
  }
};

bool IsFontOption(const std::string& arg) {
  return arg == "--font8" || arg == "--font14" || arg == "--font16";
}

std::vector<std::string> SplitLines(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string current;
  for (size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == '\n') {
      args.push_back(current);
      current.clear();
    } else {
      current += char(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FontFiles fonts;
  std::vector<std::string> args = SplitLines(data, size);
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (IsFontOption(args[i])) args[i + 1] = fonts.Pick(args[i + 1]);

  emu::MachineConfig config;
  std::string error;
  if (!emu::ConsumeMachineOptions(&args, &config, &error)) {
    fuzzcheck::ExpectOneLine(error, true);
    return 0;
  }
  // What is left are the front-end's words: a second pass takes nothing.
  std::vector<std::string> again = args;
  emu::MachineConfig unused;
  if (!emu::ConsumeMachineOptions(&again, &unused, &error) || again != args)
    fuzzcheck::Fail("machine options left behind", error);

  frontend::FrontendOptions options;
  if (!frontend::ParseFrontendOptions(args, &options, &error)) {
    fuzzcheck::ExpectOneLine(error, true);
    return 0;
  }
  if (!options.help && options.headless && options.script.empty())
    fuzzcheck::Fail("headless run without a script accepted", "");
  if (options.scale < 1 || options.scale > frontend::MaxScale)
    fuzzcheck::Fail("scale out of range", std::to_string(options.scale));
  return 0;
}
