// Command-line options as a table, shared by the emulated PC's parser
// (pc/emu/options.cpp) and the front-end's (frontend/options.cpp). Header
// only, and it knows nothing of either, so pc/emu stays free of frontend/.
//
// Contract.
// - Each row holds an option's name, the argument it takes (none for a
//   flag) and its usage line; OptionUsage prints rows from the table, so
//   the --help text cannot drift from what the parser takes.
// - ReadOptions walks the words in order. A word naming a row is handed to
//   `take` with its value (the next word, or nullptr when the row takes an
//   argument and none is left); any other word goes to `other`. An option
//   named a second time is refused with "NAME is given twice": which of the
//   two was meant is unknown, so neither parser silently keeps one.
//   The first callback that returns false ends the walk; the callbacks word
//   their own errors.
// - ShownText is how every message of either parser (and the script
//   reader's) quotes what the user gave: at most ShownTextBytes bytes, then
//   "...", with each byte outside printable ASCII (a control byte, DEL, any
//   byte of a UTF-8 sequence) and the backslash written as \xHH or \\, so
//   that a message stays one short line whatever the input holds.
// - ReadInputFile reads a file the user named (a script, a font) in the
//   words every input error uses: "cannot read FILE: No such file or
//   directory" (the system's reason), "cannot read FILE: not a regular file"
//   (a folder reads as nothing and a device may never end), "cannot read
//   FILE: N bytes, more than the M this can be". On success the text is
//   exactly the file's bytes, held once.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace emu {

struct OptionSpec {
  const char* name;      // "--xms-kb"
  const char* argument;  // what follows the name in the usage ("N"); nullptr: a flag
  const char* usage;     // what it does; '\n' continues at the same column; nullptr: not listed
};

inline std::string OptionGivenTwice(const std::string& name) { return name + " is given twice"; }

struct MachineConfig;
// ConsumeMachineOptions (pc/emu/machine.h) telling the two kinds of failure
// apart: *fileProblem is set when the line is well formed but a file it
// names cannot be used (a font): that is worth one line of its own, while a
// malformed line is answered with the usage.
bool ConsumeMachineOptions(std::vector<std::string>* args, MachineConfig* config,
                           std::string* error, bool* fileProblem);

constexpr size_t ShownTextBytes = 80;

inline std::string ShownText(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string shown;
  for (size_t i = 0; i < text.size() && i < ShownTextBytes; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      shown += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      shown += char(c);
    } else {
      shown += "\\x";
      shown += hex[c >> 4];
      shown += hex[c & 15];
    }
  }
  if (text.size() > ShownTextBytes) shown += "...";
  return shown;
}

inline bool ReadInputFile(const std::string& path, size_t maximumBytes, std::string* text,
                          std::string* error) {
  const std::string cannot = "cannot read " + ShownText(path) + ": ";
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    *error = cannot + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    *error = cannot + "not a regular file";
    return false;
  }
  if (uintmax_t(info.st_size) > maximumBytes) {
    *error = cannot + std::to_string(info.st_size) + " bytes, more than the " +
             std::to_string(maximumBytes) + " this can be";
    return false;
  }
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) {
    *error = cannot + std::strerror(errno);
    return false;
  }
  // Sized once from the file: the text is the only copy (a stream read
  // into a growing buffer would hold up to three).
  text->assign(size_t(info.st_size), '\0');
  size_t got = text->empty() ? 0 : fread(text->data(), 1, text->size(), file);
  bool failed = ferror(file) != 0;
  // A file that grew meanwhile is read as far as its size said.
  fclose(file);
  if (failed || got != text->size()) {
    *error = cannot + (failed ? std::strerror(EIO) : "it shrank while being read");
    text->clear();
    return false;
  }
  return true;
}

// The usage lines of rows [first, last): "  NAME ARGUMENT", the usage from
// `column` on (a row whose name and argument are wider pushes it further).
inline std::string OptionUsage(const OptionSpec* first, const OptionSpec* last, size_t column) {
  std::string text;
  for (const OptionSpec* row = first; row != last; ++row) {
    if (!row->usage) continue;
    std::string line = std::string("  ") + row->name;
    if (row->argument) line += std::string(" ") + row->argument;
    const std::string usage = row->usage;
    if (!usage.empty()) line.resize(line.size() + 1 < column ? column : line.size() + 1, ' ');
    for (char c : usage) {
      line += c;
      if (c == '\n') line.append(column, ' ');
    }
    text += line + "\n";
  }
  return text;
}

template <size_t N>
const OptionSpec* FindOption(const OptionSpec (&table)[N], const std::string& word) {
  for (const OptionSpec& row : table)
    if (word == row.name) return &row;
  return nullptr;
}

// take(const OptionSpec& row, const std::string* value) -> bool
// other(const std::string& word) -> bool
template <size_t N, typename Take, typename Other>
bool ReadOptions(const OptionSpec (&table)[N], const std::vector<std::string>& args,
                 std::string* error, Take take, Other other) {
  bool seen[N] = {};
  for (size_t i = 0; i < args.size(); ++i) {
    const OptionSpec* row = FindOption(table, args[i]);
    if (!row) {
      if (!other(args[i])) return false;
      continue;
    }
    bool& given = seen[row - table];
    if (given) {
      *error = OptionGivenTwice(row->name);
      return false;
    }
    given = true;
    const std::string* value = nullptr;
    if (row->argument && i + 1 < args.size()) value = &args[++i];
    if (!take(*row, value)) return false;
  }
  return true;
}

}  // namespace emu
