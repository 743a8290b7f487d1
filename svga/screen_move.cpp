// Moving rows of the screen to other rows (scrolling a part of the screen).
//
// A row whose source and destination lie in one window position is one
// block move inside the window, the cheapest copy there is; any other goes
// through a small buffer, each half walking the banks as a capture and a
// blit do. Rows are taken in the order that never reads a row already
// overwritten: top first when moving up, bottom first when moving down.
#include "pc/platform.h"
#include "svga/raster.h"
#include "svga/raster_walk.h"
#include "svga/shapes.h"

namespace {

constexpr uint32_t ChunkBytes = 1024;

// Bytes of video memory from `address` on into memory, the bank following.
void ReadRun(uint32_t address, uint8_t* memory, uint32_t bytes) {
  while (bytes != 0) {
    SelectBank(static_cast<uint16_t>(address >> 16));
    const uint32_t room = 65536 - (address & 0xFFFF);
    const uint32_t run = bytes < room ? bytes : room;
    VideoCopyOut(memory, static_cast<uint16_t>(address), run);
    address += run;
    memory += run;
    bytes -= run;
  }
}

void WriteRun(uint32_t address, const uint8_t* memory, uint32_t bytes) {
  while (bytes != 0) {
    SelectBank(static_cast<uint16_t>(address >> 16));
    const uint32_t room = 65536 - (address & 0xFFFF);
    const uint32_t run = bytes < room ? bytes : room;
    VideoCopyIn(static_cast<uint16_t>(address), memory, run);
    address += run;
    memory += run;
    bytes -= run;
  }
}

void MoveRow(uint32_t from, uint32_t to, uint32_t length) {
  const uint32_t bank = from >> 16;
  if ((to >> 16) == bank && ((from + length - 1) >> 16) == bank &&
      ((to + length - 1) >> 16) == bank) {
    SelectBank(static_cast<uint16_t>(bank));
    VideoMoveWithin(static_cast<uint16_t>(to), static_cast<uint16_t>(from), length);
    return;
  }
  uint8_t chunk[ChunkBytes];
  while (length != 0) {
    const uint32_t run = length < ChunkBytes ? length : ChunkBytes;
    ReadRun(from, chunk, run);
    WriteRun(to, chunk, run);
    from += run;
    to += run;
    length -= run;
  }
}

}  // namespace

void MoveScreenRows(int16_t x1, int16_t x2, int16_t fromY, int16_t toY, int16_t rows) {
  const int32_t low = fromY < toY ? fromY : toY;
  const int32_t high = fromY < toY ? toY : fromY;
  if (x1 > x2 || rows <= 0 || fromY == toY || x1 < 0 || low < 0 ||
      x2 >= GraphicsState.XResolution || high + rows > GraphicsState.YResolution)
    return;
  const uint32_t length = uint32_t(x2 - x1 + 1) * PixelBytes();
  const bool up = toY < fromY;
  for (int16_t k = 0; k < rows; ++k) {
    const int16_t r = up ? k : int16_t(rows - 1 - k);
    MoveRow(PixelAddress(x1, int16_t(fromY + r)), PixelAddress(x1, int16_t(toY + r)), length);
  }
}
