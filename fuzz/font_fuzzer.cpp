// Fuzz target: ROM font tables loaded from a file (LoadRawFont and the
// --font8/--font14/--font16 options).
//
// The bytes are written to a file of this process. A table of the wrong
// size is refused with one line; a table of the right size is taken as it
// is and is what the program's font selection copies out of the ROM. The
// first byte, when there is one, decides whether the rest is cut or
// repeated to a right size, so that good tables are fuzzed as often as bad.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "pc/emu/machine.h"
#include "svga/raster.h"

namespace {

struct FontKind {
  unsigned rows;
  const char* option;
  uint16_t romFont;
};
const FontKind Kinds[3] = {{8, "--font8", RomFont8x8},
                           {14, "--font14", RomFont8x14},
                           {16, "--font16", RomFont8x16}};

std::vector<uint8_t> Shape(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  if (size < 2 || data[0] % 4 == 0) return bytes;  // as given
  const unsigned rows = Kinds[data[0] % 3].rows;
  std::vector<uint8_t> table(256 * rows);
  for (size_t i = 0; i < table.size(); ++i) table[i] = data[1 + i % (size - 1)];
  return table;
}

// The table as SelectRomFont leaves it: the 8 x 8 ROM holds codes 0-127
// only, the other 128 glyphs are blank.
std::vector<uint8_t> Selected(const FontKind& kind, const std::vector<uint8_t>& table) {
  std::vector<uint8_t> expected = table;
  if (kind.rows == 8) memset(expected.data() + 128 * 8, 0, 128 * 8);
  return expected;
}

void CheckKind(const FontKind& kind, const std::string& path, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> table;
  std::string error;
  const bool right = bytes.size() == 256 * kind.rows;
  const bool loaded = emu::LoadRawFont(path, kind.rows, &table, &error);
  if (loaded != right) fuzzcheck::Fail("LoadRawFont", right ? error : "wrong size taken");
  if (!loaded) {
    fuzzcheck::ExpectOneLine(error);
    return;
  }
  if (table != bytes) fuzzcheck::Fail("LoadRawFont", "table differs from the file");

  std::vector<std::string> args = {kind.option, path};
  emu::MachineConfig config;
  if (!emu::ConsumeMachineOptions(&args, &config, &error) || !args.empty())
    fuzzcheck::Fail("font option", error);
  emu::SetConsoleEcho(false);
  emu::ResetMachine(config);
  SelectRomFont(kind.romFont);
  const std::vector<uint8_t> expected = Selected(kind, bytes);
  if (GraphicsState.CharHeight != int16_t(kind.rows) ||
      memcmp(GraphicsState.FontTable, expected.data(), expected.size()) != 0)
    fuzzcheck::Fail("selected ROM font", "differs from the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzzcheck::ScratchPath("rom-font");
  const std::vector<uint8_t> bytes = Shape(data, size);
  fuzzcheck::WriteFile(path, bytes.data(), bytes.size());
  for (const FontKind& kind : Kinds) CheckKind(kind, path, bytes);
  return 0;
}
