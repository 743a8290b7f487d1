#include "frontend/options.h"

#include <set>

namespace frontend {

bool ParseFrontendOptions(const std::vector<std::string>& args, FrontendOptions* options,
                          std::string* error) {
  *options = FrontendOptions();
  std::set<std::string> seen;
  bool scaleGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      if (arg == "-h") {
        options->help = true;
        continue;
      }
      *error = "unexpected argument '" + arg + "'";
      return false;
    }
    if (!seen.insert(arg).second) {
      *error = arg + " is given twice";
      return false;
    }
    if (arg == "--help") {
      options->help = true;
      continue;
    }
    if (arg == "--headless") {
      options->headless = true;
      continue;
    }
    std::string* text = nullptr;
    if (arg == "--script") text = &options->script;
    else if (arg == "--tones") text = &options->tones;
    else if (arg == "--record") text = &options->record;
    else if (arg != "--scale") {
      *error = "unknown option " + arg;
      return false;
    }
    if (i + 1 == args.size() || args[i + 1].empty()) {
      *error = arg + (text ? " needs a file name" : " needs a whole number from 1 to 8");
      return false;
    }
    const std::string& value = args[++i];
    if (text) {
      *text = value;
      continue;
    }
    if (value.size() != 1 || value[0] < '1' || value[0] > '0' + MaxScale) {
      *error = "--scale needs a whole number from 1 to 8, not '" + value + "'";
      return false;
    }
    options->scale = value[0] - '0';
    scaleGiven = true;
  }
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
         "       " + name + " --headless --script FILE [--tones FILE] [emulated PC options]\n"
         "  --scale N       window pixels per screen pixel, 1 to 8 (default 1)\n"
         "  --record FILE   write what you do as a script for --headless\n"
         "  --headless      run without a window, driven by a script\n"
         "  --script FILE   the script: move X Y, press/release left|right|middle,\n"
         "                  wait N, sleep S, key, shot FILE.png; # comments\n"
         "  --tones FILE    write each tone as \"FREQUENCY TICKS\", one a line\n";
}

}  // namespace frontend
