// Moving rows of the screen to other rows (scrolling a part of the screen).
//
// A row whose source and destination lie in one window position is one
// block move inside the window, the cheapest copy there is. The other rows
// go through a buffer, several at a time: the sources of a batch are read
// at one window position and their destinations written at another, so a
// batch costs two window moves where a row at a time costs two a row (the
// window moves are BIOS calls, dearer than the bytes of a row). A row that
// straddles a window boundary is copied in pieces that walk the banks, as
// a capture and a blit do. Rows are taken in the order that never reads a
// row already overwritten: top first when moving up, bottom first when
// moving down; a batch is read whole before any of it is written, so it
// too reads nothing it has overwritten.
#include "pc/platform.h"
#include "svga/raster.h"
#include "svga/raster_walk.h"
#include "svga/shapes.h"

namespace {

constexpr uint32_t ChunkBytes = 1024;
constexpr uint32_t BatchBytes = 4096;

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

// A row that straddles a window boundary, in pieces.
void MoveStraddlingRow(uint32_t from, uint32_t to, uint32_t length) {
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

bool InOneBank(uint32_t address, uint32_t length) {
  return (address >> 16) == ((address + length - 1) >> 16);
}

// The rows still to move, in the order they are taken: the next one's
// source and destination addresses, and the step from one row to the next
// (a pitch, negative when moving down).
struct RowWalk {
  uint32_t from, to, length;
  int32_t step;
  int16_t left;
};

// The rows from the next on that move through the buffer as one batch:
// each lies wholly in one bank at both ends, its source in the bank of the
// first source and its destination in that of the first destination, and
// it does not move inside one window position.
int16_t BatchRows(const RowWalk& w) {
  const uint32_t fromBank = w.from >> 16, toBank = w.to >> 16;
  const int16_t room = static_cast<int16_t>(BatchBytes / w.length);
  int16_t n = 0;
  uint32_t from = w.from, to = w.to;
  while (n < w.left && n < room && InOneBank(from, w.length) && InOneBank(to, w.length) &&
         (from >> 16) == fromBank && (to >> 16) == toBank && fromBank != toBank) {
    ++n;
    from += static_cast<uint32_t>(w.step);
    to += static_cast<uint32_t>(w.step);
  }
  return n;
}

uint8_t BatchBuffer[BatchBytes];

// The next n rows (BatchRows) through `batch`: every source read at one
// window position, then every destination written at the other. The
// buffer comes in as a pointer so that the host's compiler, not seeing its
// size, copies with the C library's copy instead of an inline string move
// that is slower there.
__attribute__((noinline)) void MoveBatch(RowWalk& w, int16_t n, uint8_t* batch) {
  const uint32_t from = w.from, to = w.to;
  SelectBank(static_cast<uint16_t>(from >> 16));
  for (int16_t i = 0; i < n; ++i)
    VideoCopyOut(batch + uint32_t(i) * w.length,
                 static_cast<uint16_t>(from + uint32_t(i * w.step)), w.length);
  SelectBank(static_cast<uint16_t>(to >> 16));
  for (int16_t i = 0; i < n; ++i)
    VideoCopyIn(static_cast<uint16_t>(to + uint32_t(i * w.step)), batch + uint32_t(i) * w.length,
                w.length);
  w.from += static_cast<uint32_t>(n * w.step);
  w.to += static_cast<uint32_t>(n * w.step);
  w.left = static_cast<int16_t>(w.left - n);
}

// The next row alone: inside one window position, or straddling a bank.
void MoveOneRow(RowWalk& w) {
  const uint32_t bank = w.from >> 16;
  if (InOneBank(w.from, w.length) && InOneBank(w.to, w.length) && (w.to >> 16) == bank) {
    SelectBank(static_cast<uint16_t>(bank));
    VideoMoveWithin(static_cast<uint16_t>(w.to), static_cast<uint16_t>(w.from), w.length);
  } else {
    MoveStraddlingRow(w.from, w.to, w.length);
  }
  w.from += static_cast<uint32_t>(w.step);
  w.to += static_cast<uint32_t>(w.step);
  --w.left;
}

}  // namespace

void MoveScreenRows(int16_t x1, int16_t x2, int16_t fromY, int16_t toY, int16_t rows) {
  const int32_t low = fromY < toY ? fromY : toY;
  const int32_t high = fromY < toY ? toY : fromY;
  if (x1 > x2 || rows <= 0 || fromY == toY || x1 < 0 || low < 0 ||
      x2 >= GraphicsState.XResolution || high + rows > GraphicsState.YResolution)
    return;
  const bool up = toY < fromY;
  const int16_t first = up ? 0 : int16_t(rows - 1);
  RowWalk w;
  w.from = PixelAddress(x1, int16_t(fromY + first));
  w.to = PixelAddress(x1, int16_t(toY + first));
  w.length = uint32_t(x2 - x1 + 1) * PixelBytes();
  const int32_t pitch = int32_t(GraphicsState.BytesPerScanLine);
  w.step = up ? pitch : -pitch;
  w.left = rows;
  while (w.left > 0) {
    const int16_t n = w.length <= BatchBytes ? BatchRows(w) : 0;
    if (n > 0)
      MoveBatch(w, n, BatchBuffer);
    else
      MoveOneRow(w);
  }
}
