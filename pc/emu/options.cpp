// The emulated PC's own command-line settings, as an emulator has them: one
// table of the options (pc/emu/option_table.h) that the usage is printed
// from; a repeated option is refused, as the front-end refuses its own.
#include <stdio.h>
#include <ctype.h>
#include <stdlib.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "pc/emu/machine.h"
#include "pc/emu/option_table.h"

namespace emu {
namespace {

// The options in the order the usage lists them. The fault knobs with long
// names come last, from WideFrom on, their usage at a wider column.
constexpr OptionSpec Options[] = {
    {"--adapter", "NAME", "video adapter: default (S3-like), gran4k (4 KB window\n"
                          "granularity), no32bit (24-bit true colour only), novbe"},
    {"--no-xms", nullptr, "no XMS driver"},
    {"--font8", "FILE", "ROM font tables: raw files of 256 glyphs x 8, 14 or 16"},
    {"--font14", "FILE", "  rows, one byte per row, bit 7 leftmost"},
    {"--font16", "FILE", ""},
    {"--xms-kb", "N", "extended memory in KB (default 15360)"},
    {"--xms-handles", "N", "XMS handles (default 32)"},
    {"--dos-kb", "N", "free conventional memory in KB (default 400, at most 600)"},
    {"--xms-odd-moves", nullptr, "the XMS driver accepts moves of odd length"},
    {"--mouse-unclamped", nullptr, "the mouse driver reports positions beyond its limits"},
    {"--files", "DIR", "the host folder that is drive C: (default: the current one);\n"
                       "the program reaches nothing outside it"},
    {"--fail-mode-info", "LIST", "4F01h fails for these modes (hex, comma-separated)"},
    {"--fail-window-move", "N", "the N-th 4F05h call fails"},
    {"--xms-fail-alloc", nullptr, "every XMS allocation fails"},
    {"--xms-fail-alloc-kb", "N", "XMS allocations of exactly N KB fail"},
    {"--files-fail-write", "N", "the N-th write to a file fails (write fault)"},
    {"--files-fail-read", "N", "the N-th read from a file fails (read fault)"},
    {"--files-free", "BYTES", "drive C: has this much room, and writes past\n"
                             "it stop short as on a full disk"},
    {"--files-stop-after-write", "N", "the run ends as a power cut would after the N-th\n"
                                      "write to a file (status 6), files left as they are"},
};
constexpr size_t WideFrom = 11;
static_assert(std::string_view(Options[WideFrom].name) == "--fail-mode-info");

bool ParseCount(const std::string& text, uint32_t maximum, uint32_t* value) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  unsigned long long parsed = strtoull(text.c_str(), nullptr, 10);
  if (parsed > maximum) return false;
  *value = uint32_t(parsed);
  return true;
}

// A comma-separated list of hexadecimal mode numbers, e.g. "112,115".
bool ParseModeList(const std::string& text, std::vector<uint16_t>* modes) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    if (item.empty() || item.size() > 4) return false;
    for (char c : item)
      if (!isxdigit(static_cast<unsigned char>(c))) return false;
    modes->push_back(uint16_t(strtoul(item.c_str(), nullptr, 16)));
    start = end + 1;
  }
  return true;
}

bool ParseProfile(const std::string& name, AdapterProfile* profile) {
  if (name == "default") *profile = AdapterProfile::Default;
  else if (name == "gran4k") *profile = AdapterProfile::Gran4k;
  else if (name == "no32bit") *profile = AdapterProfile::No32Bit;
  else if (name == "novbe") *profile = AdapterProfile::NoVbe;
  else return false;
  return true;
}

}  // namespace

bool LoadRawFont(const std::string& path, unsigned rows, std::vector<uint8_t>* table,
                 std::string* error) {
  // The size is checked before anything is read: a folder, a device or a
  // huge file is refused with one line.
  const size_t expected = 256u * rows;
  std::string bytes;
  if (!ReadInputFile(path, expected, &bytes, error)) return false;
  if (bytes.size() != expected) {
    *error = "cannot read " + ShownText(path) + ": " + std::to_string(bytes.size()) +
             " bytes, not the " + std::to_string(expected) + " of a table of 256 glyphs x " +
             std::to_string(rows) + " rows";
    return false;
  }
  table->assign(bytes.begin(), bytes.end());
  return true;
}

bool ConsumeMachineOptions(std::vector<std::string>* args, MachineConfig* config, std::string* error) {
  bool fileProblem = false;
  return ConsumeMachineOptions(args, config, error, &fileProblem);
}

bool ConsumeMachineOptions(std::vector<std::string>* args, MachineConfig* config, std::string* error,
                           bool* fileProblem) {
  *fileProblem = false;
  // The whole line is read first and only then applied, so that a repeat or
  // a missing value is refused before any font file is opened.
  std::vector<std::pair<std::string, std::string>> given;
  std::vector<std::string> rest;
  auto take = [&](const OptionSpec& row, const std::string* value) {
    if (row.argument && !value) {
      *error = std::string("option ") + row.name + " needs a value";
      return false;
    }
    given.emplace_back(row.name, value ? *value : std::string());
    return true;
  };
  auto other = [&](const std::string& word) {
    rest.push_back(word);
    return true;
  };
  if (!ReadOptions(Options, *args, error, take, other)) return false;

  for (const auto& [option, text] : given) {
    uint32_t number;
    if (option == "--adapter") {
      if (!ParseProfile(text, &config->profile)) {
        *error = "unknown adapter '" + ShownText(text) + "' (default, gran4k, no32bit, novbe)";
        return false;
      }
    } else if (option == "--no-xms") {
      config->xmsInstalled = false;
    } else if (option == "--font8" || option == "--font14" || option == "--font16") {
      unsigned rows = option == "--font8" ? 8 : option == "--font14" ? 14 : 16;
      std::vector<uint8_t>* table = rows == 8 ? &config->font8 : rows == 14 ? &config->font14 : &config->font16;
      if (!LoadRawFont(text, rows, table, error)) {
        *fileProblem = true;
        return false;
      }
    } else if (option == "--xms-kb") {
      if (!ParseCount(text, 65535, &number)) {
        *error = "--xms-kb takes a size in KB from 0 to 65535, not '" + ShownText(text) + "'";
        return false;
      }
      config->xmsTotalKb = number;
    } else if (option == "--xms-handles") {
      if (!ParseCount(text, 65535, &number)) {
        *error = "--xms-handles takes a count from 0 to 65535, not '" + ShownText(text) + "'";
        return false;
      }
      config->xmsHandleLimit = uint16_t(number);
    } else if (option == "--dos-kb") {
      if (!ParseCount(text, 600, &number)) {
        *error = "--dos-kb takes a size in KB from 0 to 600, not '" + ShownText(text) + "'";
        return false;
      }
      config->dosFreeKb = number;
    } else if (option == "--fail-mode-info") {
      std::vector<uint16_t> modes;
      if (!ParseModeList(text, &modes)) {
        *error = "--fail-mode-info takes hexadecimal mode numbers separated by commas, not '" + ShownText(text) + "'";
        return false;
      }
      config->faults.modeInfoFails = [modes](uint16_t mode) {
        return std::find(modes.begin(), modes.end(), mode) != modes.end();
      };
    } else if (option == "--fail-window-move") {
      if (!ParseCount(text, 0xFFFFFFFFu, &number) || number == 0) {
        *error = "--fail-window-move takes a call number from 1 on, not '" + ShownText(text) + "'";
        return false;
      }
      // The n-th 4F05h call fails; the count lives with the knob.
      auto calls = std::make_shared<uint32_t>(0);
      config->faults.windowMoveFails = [calls, number](uint8_t, uint16_t) { return ++*calls == number; };
    } else if (option == "--xms-fail-alloc") {
      config->faults.xmsFailAllAllocations = true;
    } else if (option == "--xms-fail-alloc-kb") {
      if (!ParseCount(text, 65535, &number) || number == 0) {
        *error = "--xms-fail-alloc-kb takes a size in KB from 1 to 65535, not '" + ShownText(text) + "'";
        return false;
      }
      config->faults.xmsFailAllocationOfKb = number;
    } else if (option == "--files") {
      struct stat info;
      const bool found = stat(text.c_str(), &info) == 0;
      if (!found || !S_ISDIR(info.st_mode)) {
        *error = "--files: cannot use " + ShownText(text) + ": " +
                 (found ? "not a folder" : strerror(errno));
        *fileProblem = true;
        return false;
      }
      config->filesRoot = text;
    } else if (option == "--files-fail-write") {
      if (!ParseCount(text, 0xFFFFFFFFu, &number) || number == 0) {
        *error = "--files-fail-write takes a write number from 1 on, not '" + ShownText(text) + "'";
        return false;
      }
      config->faults.filesFailWrite = number;
    } else if (option == "--files-fail-read") {
      if (!ParseCount(text, 0xFFFFFFFFu, &number) || number == 0) {
        *error = "--files-fail-read takes a read number from 1 on, not '" + ShownText(text) + "'";
        return false;
      }
      config->faults.filesFailRead = number;
    } else if (option == "--files-free") {
      if (!ParseCount(text, 0xFFFFFFFFu, &number)) {
        *error = "--files-free takes a size in bytes from 0 to 4294967295, not '" + ShownText(text) + "'";
        return false;
      }
      config->faults.filesFreeBytes = number;
    } else if (option == "--files-stop-after-write") {
      if (!ParseCount(text, 0xFFFFFFFFu, &number) || number == 0) {
        *error = "--files-stop-after-write takes a write number from 1 on, not '" + ShownText(text) + "'";
        return false;
      }
      config->faults.filesStopAfterWrite = number;
    } else if (option == "--xms-odd-moves") {
      config->faults.xmsAcceptOddLength = true;
    } else if (option == "--mouse-unclamped") {
      config->faults.mouseUnclamped = true;
    }
  }
  *args = std::move(rest);
  return true;
}

std::string MachineOptionsUsage() {
  return "Emulated PC:\n" +
         OptionUsage(std::begin(Options), std::begin(Options) + WideFrom, 21) +
         OptionUsage(std::begin(Options) + WideFrom, std::end(Options), 30);
}

void FailWithUsage(const std::string& program, const std::string& message, const std::string& usage) {
  fprintf(stderr, "%s: %s\n%s", program.c_str(), message.c_str(), usage.c_str());
  fflush(stderr);
  exit(2);
}

}  // namespace emu
