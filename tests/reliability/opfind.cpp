// opfind: runs the seeded random raster operations of the reliability suite
// and finds the first operation whose result changed.
//
//   opfind golden   [--seed S] [--count N]        table lines for raster_crc.txt
//   opfind check    [--seed S] [--count N]        every depth, both windows, vs the table
//   opfind record   --bits B [--seed S] --count N FILE   the CRC after each operation
//   opfind first    --bits B [--seed S] --count N FILE   first operation unlike FILE
//   opfind diverge  --bits B [--seed S] --count N        first one where 64 KB and 4 KB differ
//   opfind describe --bits B [--seed S] --index K        the call made as operation K
//
// A changed CRC says only that something changed; record the per-operation
// list on a build that gave the old value, then run `first` on the new one.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/reliability/raster_ops.h"
#include "tests/reliability/raster_table.h"

using namespace reliability;

namespace {

struct Arguments {
  std::string command;
  int bits = 0;
  uint32_t seed = 1;
  uint32_t count = 10000;
  uint32_t index = 0;
  std::string file;
};

[[noreturn]] void Usage(const std::string& message) {
  fprintf(stderr,
          "opfind: %s\n"
          "usage: opfind golden|check [--seed S] [--count N]\n"
          "       opfind record|first FILE --bits B [--seed S] --count N\n"
          "       opfind diverge --bits B [--seed S] --count N\n"
          "       opfind describe --bits B [--seed S] --index K\n",
          message.c_str());
  exit(2);
}

uint32_t Number(const std::string& option, const char* text) {
  char* end = nullptr;
  const unsigned long value = strtoul(text, &end, 0);
  if (!*text || *end || value > 0xFFFFFFFFul) Usage(option + " needs a whole number");
  return uint32_t(value);
}

Arguments Parse(int argc, char** argv) {
  Arguments a;
  if (argc < 2) Usage("no command");
  a.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--bits" && hasValue) a.bits = int(Number(arg, argv[++i]));
    else if (arg == "--seed" && hasValue) a.seed = Number(arg, argv[++i]);
    else if (arg == "--count" && hasValue) a.count = Number(arg, argv[++i]);
    else if (arg == "--index" && hasValue) a.index = Number(arg, argv[++i]);
    else if (arg[0] != '-' && a.file.empty()) a.file = arg;
    else Usage("bad argument " + arg);
  }
  return a;
}

const ScreenFormat& Format(const Arguments& a) {
  const ScreenFormat* format = FindScreenFormat(a.bits);
  if (!format) Usage("--bits must be 8, 15, 16, 24 or 32");
  return *format;
}

// Runs a depth at both granularities; false (with a message) when they differ.
bool RunBoth(const ScreenFormat& format, const Arguments& a, RasterRun* result) {
  const RasterRun wide = RunRasterOperations(format, Granularities[0], a.seed, a.count, false);
  const RasterRun narrow = RunRasterOperations(format, Granularities[1], a.seed, a.count, false);
  *result = wide;
  if (wide.finalCrc == narrow.finalCrc) return true;
  fprintf(stderr, "%s: 64 KB gives %08x, 4 KB %08x; run opfind diverge --bits %d\n", format.name,
          unsigned(wide.finalCrc), unsigned(narrow.finalCrc), int(format.bits));
  return false;
}

int Golden(const Arguments& a) {
  int status = 0;
  for (const ScreenFormat& format : ScreenFormats) {
    RasterRun run;
    if (!RunBoth(format, a, &run)) status = 1;
    printf("%s\n", FormatExpectedCrc(format.bits, a.seed, a.count, run.finalCrc).c_str());
    fflush(stdout);
  }
  return status;
}

int Check(const Arguments& a) {
  int status = 0;
  for (const ScreenFormat& format : ScreenFormats) {
    RasterRun run;
    if (!RunBoth(format, a, &run)) status = 1;
    uint32_t expected = 0;
    if (!FindExpectedCrc(ExpectedCrcFile(), format.bits, a.seed, a.count, &expected)) {
      printf("%s: %08x, nothing committed for seed %u count %u\n", format.name,
             unsigned(run.finalCrc), unsigned(a.seed), unsigned(a.count));
      status = 1;
    } else {
      const bool same = expected == run.finalCrc;
      printf("%s: %08x %s\n", format.name, unsigned(run.finalCrc), same ? "ok" : "CHANGED");
      if (!same) status = 1;
    }
    fflush(stdout);
  }
  return status;
}

int Record(const Arguments& a) {
  if (a.file.empty()) Usage("record needs a FILE");
  const RasterRun run = RunRasterOperations(Format(a), Granularities[0], a.seed, a.count, true);
  std::ofstream out(a.file);
  for (uint32_t crc : run.perOperation) out << std::hex << crc << "\n";
  if (!out) {
    fprintf(stderr, "opfind: cannot write %s\n", a.file.c_str());
    return 1;
  }
  printf("%08x\n", unsigned(run.finalCrc));
  return 0;
}

void Report(const ScreenFormat& format, const Arguments& a, long index) {
  if (index < 0) {
    printf("no operation differs in %u\n", unsigned(a.count));
    return;
  }
  printf("operation %ld differs: %s\n", index,
         DescribeRasterOperation(format, a.seed, uint32_t(index)).c_str());
}

int First(const Arguments& a) {
  if (a.file.empty()) Usage("first needs a FILE");
  std::ifstream in(a.file);
  if (!in) Usage("cannot read " + a.file);
  std::vector<uint32_t> recorded;
  std::string line;
  while (std::getline(in, line)) recorded.push_back(uint32_t(std::stoul(line, nullptr, 16)));
  const RasterRun run = RunRasterOperations(Format(a), Granularities[0], a.seed, a.count, true);
  long index = -1;
  for (size_t i = 0; i < run.perOperation.size() && i < recorded.size(); ++i)
    if (run.perOperation[i] != recorded[i]) {
      index = long(i);
      break;
    }
  Report(Format(a), a, index);
  return index < 0 ? 0 : 1;
}

int Diverge(const Arguments& a) {
  const RasterRun wide = RunRasterOperations(Format(a), Granularities[0], a.seed, a.count, true);
  const RasterRun narrow = RunRasterOperations(Format(a), Granularities[1], a.seed, a.count, true);
  long index = -1;
  for (size_t i = 0; i < wide.perOperation.size(); ++i)
    if (wide.perOperation[i] != narrow.perOperation[i]) {
      index = long(i);
      break;
    }
  Report(Format(a), a, index);
  return index < 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  emu::SetConsoleEcho(false);
  const Arguments a = Parse(argc, argv);
  if (a.command == "golden") return Golden(a);
  if (a.command == "check") return Check(a);
  if (a.command == "record") return Record(a);
  if (a.command == "first") return First(a);
  if (a.command == "diverge") return Diverge(a);
  if (a.command == "describe") {
    printf("%s\n", DescribeRasterOperation(Format(a), a.seed, a.index).c_str());
    return 0;
  }
  Usage("unknown command " + a.command);
}
