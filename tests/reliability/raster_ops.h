// Seeded random operations on the raster primitives, each folded into a
// running CRC of video memory.
//
// A run is fixed by (format, granularity, seed, count): the same four give
// the same operations in the same order on every platform. After each
// operation the hash of the visible screen is folded into the running CRC,
// so the final value depends on every intermediate picture and a change in
// one primitive shows up at the first operation that reaches it. The per-
// operation values are what tools/opfind compares to find that operation.
//
// The screen hash is the CRC32 of the CRC32s of 4 KB chunks of the screen's
// bytes; chunks are rehashed only when their bytes changed, which is what
// makes a few hundred thousand operations per format affordable. After the
// last operation the CRC of all of video memory (the off-screen part too,
// which no primitive may touch) is folded in as well.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "pc/emu/machine.h"
#include "tests/svga/screen_formats.h"

namespace reliability {

// The raster suites' screens; these runs draw in 640 x 480 (mode640).
using svgatest::FindScreenFormat;
using svgatest::Granularities;
using svgatest::Granularity;
using svgatest::ScreenFormat;
using svgatest::ScreenFormats;

uint32_t Crc32(const void* data, size_t length, uint32_t crc = 0);

// Small deterministic generator (xorshift32), the same on every platform.
struct Random {
  uint32_t state;
  uint32_t Next();
  int32_t Between(int32_t low, int32_t high);  // inclusive
  bool Chance(uint32_t percent) { return Next() % 100 < percent; }
};

// A fresh machine from `config` with the granularity's adapter and the
// format's 640 x 480 mode set directly (svgatest::SetModeDirectly).
void SetRasterMode(const ScreenFormat& format, const Granularity& granularity,
                   emu::MachineConfig config = emu::MachineConfig());
// Every byte of video memory from the seed, so that a primitive that reads
// the screen and one that writes the wrong bytes both show.
void PrefillVideoMemory(uint32_t seed);

struct RasterRun {
  uint32_t crc = 0;                 // the running CRC after the last operation
  uint32_t finalCrc = 0;            // that, with all of video memory folded in
  std::vector<uint32_t> perOperation;  // the running CRC after each one (if asked)
  uint32_t windowMoves = 0;         // 4F05h calls that reached the adapter
};

// Sets the mode as a mode set would (graphics state, bank shift, whole-
// screen clip, 8 x 16 font, no key), fills video memory from `seed`, then
// runs `count` operations. keepPerOperation fills RasterRun::perOperation.
RasterRun RunRasterOperations(const ScreenFormat& format,
                              const Granularity& granularity, uint32_t seed,
                              uint32_t count, bool keepPerOperation);

// The text of operation `index` (0-based) of the run of that seed, as it is
// called, e.g. "FillRect(-12, 40, 700, 3, 0x00ff00ff)". Runs the operations
// before it, since a call depends on the generator state they leave.
std::string DescribeRasterOperation(const ScreenFormat& format, uint32_t seed,
                                    uint32_t index);

}  // namespace reliability
