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
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

namespace emu {

struct OptionSpec {
  const char* name;      // "--xms-kb"
  const char* argument;  // what follows the name in the usage ("N"); nullptr: a flag
  const char* usage;     // what it does; '\n' continues at the same column; nullptr: not listed
};

inline std::string OptionGivenTwice(const std::string& name) { return name + " is given twice"; }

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
