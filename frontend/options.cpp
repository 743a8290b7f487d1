#include "frontend/options.h"

#include <iterator>

#include "frontend/script.h"
#include "pc/emu/option_table.h"

using emu::ShownText;

namespace frontend {
namespace {

// --help and -h print the usage, so they are not listed in it.
constexpr emu::OptionSpec Options[] = {
    {"--help", nullptr, nullptr},
    {"--scale", "N", "window pixels per screen pixel, 1 to 8 (default 1)"},
    {"--record", "FILE", "write what you do as a script for --headless"},
    {"--headless", nullptr, "run without a window, driven by a script"},
    {"--script", "FILE", "the script (its commands below)"},
    {"--tones", "FILE", "write each tone as \"FREQUENCY TICKS\", one a line"},
};
constexpr size_t UsageColumn = 18;

}  // namespace

bool ParseFrontendOptions(const std::vector<std::string>& args, FrontendOptions* options,
                          std::string* error) {
  *options = FrontendOptions();
  // The default scale is also a legal value, so only a separate flag lets --headless --scale 1 be
  // refused.
  bool scaleGiven = false;
  auto take = [&](const emu::OptionSpec& row, const std::string* value) {
    const std::string name = row.name;
    if (name == "--help") {
      options->help = true;
      return true;
    }
    if (name == "--headless") {
      options->headless = true;
      return true;
    }
    // The options without a value have returned above; those that get here need one that is not
    // empty.
    if (!value || value->empty()) {
      *error = name + (name == "--scale" ? " needs a whole number from 1 to 8" : " needs a file name");
      return false;
    }
    // The scale is one digit compared as a character: with MaxScale 8 it runs from '1' to '8', and
    // 10 or 08 fails by its length.
    if (name == "--script") options->script = *value;
    else if (name == "--tones") options->tones = *value;
    else if (name == "--record") options->record = *value;
    else if (value->size() != 1 || (*value)[0] < '1' || (*value)[0] > '0' + MaxScale) {
      *error = "--scale needs a whole number from 1 to 8, not '" + ShownText(*value) + "'";
      return false;
    } else {
      options->scale = (*value)[0] - '0';
      scaleGiven = true;
    }
    return true;
  };
  auto other = [&](const std::string& arg) {
    if (arg == "-h") {
      options->help = true;
      return true;
    }
    // "-x" and a lone "--" are too short to name an option and count as unexpected arguments;
    // "--x" is an unknown option.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) *error = "unexpected argument '" + ShownText(arg) + "'";
    else *error = "unknown option " + ShownText(arg);
    return false;
  };
  if (!emu::ReadOptions(Options, args, error, take, other)) return false;
  // Help skips the checks below, so --help --headless succeeds without a script.
  if (options->help) return true;
  if (options->headless) {
    if (options->script.empty()) {
      *error = "--headless needs --script FILE";
      return false;
    }
    if (scaleGiven || !options->record.empty()) {
      *error = std::string(scaleGiven ? "--scale" : "--record") + " is for the window, not --headless";
      return false;
    }
  } else if (!options->script.empty()) {
    *error = "--script needs --headless";
    return false;
  }
  return true;
}

std::string FrontendUsage(const std::string& name) {
  return "usage: " + name + " [--scale N] [--record FILE] [--tones FILE] [emulated PC options]\n"
         "       " + name + " --headless --script FILE [--tones FILE] [emulated PC options]\n" +
         emu::OptionUsage(std::begin(Options), std::end(Options), UsageColumn) +
         ScriptCommandsUsage(UsageColumn);
}

}  // namespace frontend
