// Screen capture and blit of image buffers.
//
// Rows are walked like spans: the bank of the row's first byte is selected,
// and the next bank comes into view as soon as the walk reaches the window's
// end. A row inside one window is one block copy; a row that crosses the
// window's end is copied in two blocks around the bank change, which puts
// down the same bytes as a pixel-by-pixel copy, a split 24-bit pixel
// included. Only a blit with a key colour looks at single pixels.
#include "pc/platform.h"
#include "svga/raster.h"
#include "svga/raster_walk.h"
#include "svga/shapes.h"

static inline uint16_t ReadHeaderWord(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
static inline void WriteHeaderWord(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

uint32_t ImageSize(uint16_t width, uint16_t height) {
  // Computed in 32 bits: a 16-bit height x depth would wrap for tall images
  // and make the caller allocate too little. A size beyond 32 bits saturates.
  const uint32_t column = uint32_t(height) * PixelBytes();
  if (column != 0 && width > (0xFFFFFFFFu - 4) / column) return 0xFFFFFFFFu;
  return column * width + 4;
}

static inline uint32_t LoadPixel(const uint8_t* p, uint16_t size) {
  switch (size) {
    case 1: return p[0];
    case 2: return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
    case 3: return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    default:
      return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
             (uint32_t(p[3]) << 24);
  }
}

// A keyed row: pixels equal to `key` are left out. The bank follows the walk
// as in an unkeyed row, whether or not the pixel at the window's end is
// drawn.
static void KeyedRowIn(uint32_t address, const uint8_t* source, uint32_t count,
                       uint32_t key) {
  const uint16_t size = PixelBytes();
  const uint32_t offset = address & 0xFFFF;
  uint16_t bank = static_cast<uint16_t>(address >> 16);
  SelectBank(bank);
  if (PixelBytesAre(4) && offset + count * 4 < 65536) {
    // The system's own case: the cursor at 32 bits inside one window.
    VideoCopyInKeyed32(static_cast<uint16_t>(offset), source, count, key);
    return;
  }
  for (uint32_t i = 0; i < count; ++i, source += size) {
    const uint32_t value = LoadPixel(source, size);
    const uint32_t pixelStart = address;
    address += size;
    if (value != key) {
      if (PixelBytesAre(3) && (pixelStart & 0xFFFF) > 0xFFFD) {
        // Split pixel: the bytes past the window's end go to the next bank.
        for (uint32_t b = 0; b < 3; ++b) {
          const uint32_t at = pixelStart + b;
          SelectBank(static_cast<uint16_t>(at >> 16));
          VideoWrite8(static_cast<uint16_t>(at), source[b]);
        }
      } else {
        StorePixel(pixelStart, value);
      }
    }
    if (static_cast<uint16_t>(address >> 16) != bank) {
      bank = static_cast<uint16_t>(address >> 16);
      SelectBank(bank);
    }
  }
}

// The two directions of a block copy through the window, so that one walk
// of rows serves the blit and the capture.
struct IntoWindow {
  using Memory = const uint8_t*;
  __attribute__((always_inline)) static void Copy(uint16_t offset, Memory memory, uint32_t bytes) {
    VideoCopyIn(offset, memory, bytes);
  }
};
struct OutOfWindow {
  using Memory = uint8_t*;
  __attribute__((always_inline)) static void Copy(uint16_t offset, Memory memory, uint32_t bytes) {
    VideoCopyOut(memory, offset, bytes);
  }
};

// One row of `length` bytes at video address `address`, the bank of its
// first byte selected; at the window's end the next bank comes into view at
// once, also right after the row's last byte.
template <typename Direction>
static void CopyRow(uint32_t address, typename Direction::Memory memory, uint32_t length) {
  uint16_t bank = static_cast<uint16_t>(address >> 16);
  uint32_t offset = address & 0xFFFF;
  SelectBank(bank);
  for (;;) {
    const uint32_t room = 65536 - offset;
    const uint32_t run = length < room ? length : room;
    Direction::Copy(static_cast<uint16_t>(offset), memory, run);
    memory += run;
    length -= run;
    if (run == room) {
      SelectBank(++bank);
      offset = 0;
    }
    if (length == 0) return;
  }
}

// The rows from the walk's address on that lie wholly before the window's
// end of its bank, at most the rows left, each one block copy: the bank is
// already selected, and none of these rows moves it. Out of line and small,
// so that the walk's state stays in registers. Fixed is the row length where
// it is known here, 0 where it is read at run time.
struct RowWalk {
  uint32_t Address;  // video address of the next row
  uint32_t Rows;     // rows left
};

template <typename Direction, uint32_t Fixed>
static __attribute__((noinline)) typename Direction::Memory CopyRun(
    RowWalk* walk, typename Direction::Memory memory, uint32_t length, uint32_t pitch,
    uint32_t stride) {
  const uint32_t bytes = Fixed ? Fixed : length;
  // Rows starting before `limit` end before the window's end.
  const uint32_t limit = (walk->Address & 0xFFFF0000u) + 65536u - bytes;
  uint32_t address = walk->Address, rows = walk->Rows;
  do {
    Direction::Copy(static_cast<uint16_t>(address), memory, bytes);
    address += pitch;
    memory += stride;
  } while (--rows != 0 && address < limit);
  walk->Address = address;
  walk->Rows = rows;
  return memory;
}

// Rows of an unkeyed blit or of a capture: each row's bank is selected as it
// starts; the rows under one bank go as a run, and only a row that reaches
// the window's end is split around the bank change. 64-byte rows (16 pixels
// at 32 bits, the cursor's) have a run of their own: a copy of a size known
// there needs no library call, and the loop runs in scratch registers alone.
template <typename Direction>
static void CopyRows(uint32_t address, typename Direction::Memory memory, uint32_t length,
                     uint32_t rows, uint32_t pitch, uint32_t stride) {
  RowWalk walk = {address, rows};
  while (walk.Rows != 0) {
    if ((walk.Address & 0xFFFF) + length < 65536) {
      SelectBank(static_cast<uint16_t>(walk.Address >> 16));
      memory = length == 64 ? CopyRun<Direction, 64>(&walk, memory, length, pitch, stride)
                            : CopyRun<Direction, 0>(&walk, memory, length, pitch, stride);
      continue;
    }
    CopyRow<Direction>(walk.Address, memory, length);
    walk.Address += pitch;
    memory += stride;
    --walk.Rows;
  }
}

void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image) {
  int32_t left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
  const int32_t top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
  if (right < 0 || bottom < 0) return;
  WriteHeaderWord(image, static_cast<uint16_t>(right - left));
  WriteHeaderWord(image + 2, static_cast<uint16_t>(bottom - top));
  const uint32_t size = PixelBytes();
  const uint32_t stride = uint32_t(right - left + 1) * size;
  const int32_t width = GraphicsState.XResolution;
  const int32_t height = GraphicsState.YResolution;
  if (right >= width) right = width - 1;
  const int32_t unclippedLeft = left;
  if (left < 0) left = 0;
  if (left >= width || top >= height) return;
  const uint32_t length = uint32_t(right - left + 1) * size;
  uint8_t* pixels = image + 4 + uint32_t(left - unclippedLeft) * size;
  const int32_t firstRow = top < 0 ? 0 : top;
  const int32_t lastRow = bottom < height ? bottom : height - 1;
  if (firstRow > lastRow) return;
  const uint32_t pitch = GraphicsState.BytesPerScanLine;
  const uint32_t address = PixelAddress(static_cast<int16_t>(left), static_cast<int16_t>(firstRow));
  CopyRows<OutOfWindow>(address, pixels + uint32_t(firstRow - top) * stride, length,
                        uint32_t(lastRow - firstRow + 1), pitch, stride);
}

void PutImage(int16_t x16, int16_t y16, const uint8_t* image) {
  const uint16_t lastColumn = ReadHeaderWord(image);
  const uint16_t lastRow = ReadHeaderWord(image + 2);
  const uint32_t size = PixelBytes();
  const uint32_t stride = (uint32_t(lastColumn) + 1) * size;
  int32_t x = x16, y = y16;
  int32_t right = x + lastColumn, bottom = y + lastRow;
  if (right < GraphicsState.ClipLeft || bottom < GraphicsState.ClipTop) return;
  if (right >= GraphicsState.ClipRight) right = GraphicsState.ClipRight - 1;
  const uint8_t* source = image + 4;
  if (x < GraphicsState.ClipLeft) {
    source += uint32_t(GraphicsState.ClipLeft - x) * size;
    x = GraphicsState.ClipLeft;
  }
  if (x >= GraphicsState.ClipRight || y >= GraphicsState.ClipBottom) return;
  const uint32_t count = uint32_t(right - x + 1);
  if (y < GraphicsState.ClipTop) {
    source += uint32_t(GraphicsState.ClipTop - y) * stride;
    y = GraphicsState.ClipTop;
  }
  if (bottom >= GraphicsState.ClipBottom) bottom = GraphicsState.ClipBottom - 1;
  const int32_t key = GraphicsState.ColorKey;
  const uint32_t pitch = GraphicsState.BytesPerScanLine;
  uint32_t address = PixelAddress(static_cast<int16_t>(x), static_cast<int16_t>(y));
  if (bottom < y) return;
  const uint32_t length = count * size;
  if (key < 0) {
    CopyRows<IntoWindow>(address, source, length, uint32_t(bottom - y + 1), pitch, stride);
    return;
  }
  // Keyed: the whole blit inside one window (the cursor's case nearly
  // always) is one bank for all rows, no carry to watch. A last row ending
  // right on the window's end is left to the walk, which moves the bank
  // after it.
  const uint32_t lastByte = address + uint32_t(bottom - y) * pitch + length - 1;
  if (PixelBytesAre(4) && (lastByte >> 16) == (address >> 16) && (lastByte & 0xFFFF) != 0xFFFF) {
    SelectBank(static_cast<uint16_t>(address >> 16));
    for (int32_t row = y; row <= bottom; ++row, address += pitch, source += stride)
      VideoCopyInKeyed32(static_cast<uint16_t>(address), source, count,
                         static_cast<uint32_t>(key));
    return;
  }
  for (int32_t row = y; row <= bottom; ++row, address += pitch, source += stride)
    KeyedRowIn(address, source, count, static_cast<uint32_t>(key));
}

void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t* image) {
  GetImage(x1, y1, x2, y2, reinterpret_cast<uint8_t*>(image));
}

void PutImage(int16_t x, int16_t y, const int16_t* image) {
  PutImage(x, y, reinterpret_cast<const uint8_t*>(image));
}
