// Screen rectangles to and from extended memory blocks, and the directory
// that remembers the size stored under each handle.
#include "pc/platform.h"
#include "svga/raster.h"
#include "xms/block_moves.h"
#include "xms/xms.h"

uint16_t DirectoryHandle = 0;

namespace {

constexpr uint32_t VideoWindowSegment = 0xA000;
constexpr uint32_t WindowBytes = 65536;
constexpr uint32_t DirectoryRequestBytes = 65536;
// Entries h AND 255 are the most ever addressed: 256 entries of 4 bytes.
constexpr uint16_t DirectoryUsedBytes = 1024;
constexpr uint16_t UnwrittenWord = 0xFFFF;

// A row of 2048 pixels of 4 bytes, the widest mode of the setters. Wider
// rows are staged in several pieces, so nothing depends on this bound.
constexpr uint16_t RowBufferBytes = 8192;
uint8_t RowBuffer[RowBufferBytes];

// The transfers' own move record, so that a row move never disturbs the
// record of the driver layer.
ExtMemMoveStruct ScreenMoveRecord = {};

// Directory entry words travel through here (a static buffer has a fixed
// real-mode address).
uint16_t EntryWords[2];

}  // namespace

void ResetScreenTransfers() {
  DirectoryHandle = 0;
  ScreenMoveRecord = ExtMemMoveStruct{};
  for (uint8_t& byte : RowBuffer) byte = 0;
  EntryWords[0] = EntryWords[1] = 0;
}

namespace {

uint32_t VideoWindowAddress(uint16_t offset) {
  return VideoWindowSegment << 16 | offset;
}

bool MoveBytes(uint32_t length, uint16_t sourceHandle, uint32_t source,
               uint16_t destHandle, uint32_t dest) {
  ScreenMoveRecord = {length, sourceHandle, source, destHandle, dest};
  return XmsDriverMove(&ScreenMoveRecord);
}

// The driver moves whole words (an odd length is refused by drivers that
// follow the XMS standard), yet rows of 8- and 24-bit pixels may have an odd
// byte count. The odd last byte travels on its own, inside the word of the
// block that holds it, through this pair of bytes.
uint8_t BytePair[2];

// Replaces byte `at` of the block, keeping its neighbour in the word.
void PatchBlockByte(uint16_t handle, uint32_t at, uint8_t value) {
  const uint32_t pairStart = at + 1 < XmsBlockBytes(handle) ? at : at - 1;
  const uint32_t pairAddress = RealAddressOf(BytePair, sizeof BytePair);
  if (!MoveBytes(2, handle, pairStart, 0, pairAddress)) return;
  BytePair[at - pairStart] = value;
  MoveBytes(2, 0, pairAddress, handle, pairStart);
}

// Byte `at` of the block, or false when it could not be read.
bool FetchBlockByte(uint16_t handle, uint32_t at, uint8_t* value) {
  const uint32_t pairStart = at + 1 < XmsBlockBytes(handle) ? at : at - 1;
  if (!MoveBytes(2, handle, pairStart, 0, RealAddressOf(BytePair, sizeof BytePair)))
    return false;
  *value = BytePair[at - pairStart];
  return true;
}

// Conventional memory (host pointer and its real-mode address) to a block
// and back, for any length.
void BufferToBlock(const uint8_t* buffer, uint32_t bufferAddress,
                   uint32_t length, uint16_t handle, uint32_t dest) {
  const uint32_t even = length & ~uint32_t(1);
  if (even != 0) MoveBytes(even, 0, bufferAddress, handle, dest);
  if (length & 1) PatchBlockByte(handle, dest + even, buffer[even]);
}

void BlockToBuffer(uint16_t handle, uint32_t source, uint8_t* buffer,
                   uint32_t bufferAddress, uint32_t length) {
  const uint32_t even = length & ~uint32_t(1);
  if (even != 0) MoveBytes(even, handle, source, 0, bufferAddress);
  if (length & 1) FetchBlockByte(handle, source + even, &buffer[even]);
}

// The image of (lastColumn + 1) x (lastRow + 1) pixels from pixel offset p
// lies wholly inside the block (a handle this layer did not allocate has no
// known size and so never fits).
bool ImageFitsBlock(uint16_t handle, uint32_t p, uint16_t lastColumn,
                    uint16_t lastRow) {
  const uint64_t b = GraphicsState.BytesPerPixel;
  const uint64_t end = uint64_t(p) * b + (uint64_t(lastColumn) + 1) *
                                             (uint64_t(lastRow) + 1) * b;
  return end <= XmsBlockBytes(handle);
}

// Copies bytes between video memory at a linear address and a buffer,
// moving the window at each 64 KB boundary (a 24-bit pixel may straddle
// one). CopyPiece(window offset, buffer, bytes) moves one piece inside the
// current window, in whichever direction the caller needs.
template <typename Buffer, typename CopyPiece>
void CopyScreenBytes(uint32_t linear, Buffer buffer, uint32_t bytes, CopyPiece copyPiece) {
  while (bytes != 0) {
    const uint16_t offset = uint16_t(linear);
    uint32_t piece = WindowBytes - offset;
    if (piece > bytes) piece = bytes;
    SetBank(uint16_t(linear >> 16));
    copyPiece(offset, buffer, piece);
    buffer += piece;
    linear += piece;
    bytes -= piece;
  }
}

void ReadScreenBytes(uint32_t linear, uint8_t* out, uint32_t bytes) {
  CopyScreenBytes(linear, out, bytes, [](uint16_t offset, uint8_t* to, uint32_t n) {
    VideoCopyOut(to, offset, n);
  });
}

void WriteScreenBytes(uint32_t linear, const uint8_t* in, uint32_t bytes) {
  CopyScreenBytes(linear, in, bytes, [](uint16_t offset, const uint8_t* from, uint32_t n) {
    VideoCopyIn(offset, from, n);
  });
}

uint32_t PixelValue(const uint8_t* at, uint16_t bytesPerPixel) {
  uint32_t value = 0;
  for (uint16_t i = 0; i < bytesPerPixel; ++i) value |= uint32_t(at[i]) << (8 * i);
  return value;
}

// Writes the staged pixels, leaving those equal to the key untouched.
void WriteScreenPixelsKeyed(uint32_t linear, const uint8_t* in,
                            uint32_t pixels, uint32_t key) {
  const uint16_t b = GraphicsState.BytesPerPixel;
  for (uint32_t i = 0; i < pixels; ++i, in += b, linear += b)
    if (PixelValue(in, b) != key) WriteScreenBytes(linear, in, b);
}

// Where a rectangle, clipped, meets the screen: the first visible row's
// address, the visible pixels per row and rows, and the block offset of the
// first visible pixel.
struct ClippedRows {
  uint32_t ScreenAddress;
  uint32_t BlockOffset;
  uint32_t Pixels;
  int32_t Rows;
};

// Clips against [left, right) x [top, bottom); false when nothing is left.
bool ClipRows(uint32_t p, int16_t x, int16_t y, uint16_t lastColumn,
              uint16_t lastRow, int32_t left, int32_t top, int32_t right,
              int32_t bottom, ClippedRows* rows) {
  const uint32_t b = GraphicsState.BytesPerPixel;
  const uint32_t storedRow = (uint32_t(lastColumn) + 1) * b;
  int32_t x0 = x, y0 = y;
  int32_t xEnd = x0 + lastColumn, yEnd = y0 + lastRow;
  if (xEnd < left || yEnd < top) return false;
  if (x0 >= right || y0 >= bottom) return false;
  if (xEnd >= right) xEnd = right - 1;
  if (yEnd >= bottom) yEnd = bottom - 1;
  // An empty clip window leaves nothing between the bounds.
  if (xEnd < left || yEnd < top) return false;
  uint32_t blockOffset = p * b;
  if (x0 < left) {
    blockOffset += uint32_t(left - x0) * b;
    x0 = left;
  }
  if (y0 < top) {
    blockOffset += uint32_t(top - y0) * storedRow;
    y0 = top;
  }
  rows->ScreenAddress = PixelAddress(int16_t(x0), int16_t(y0));
  rows->BlockOffset = blockOffset;
  rows->Pixels = uint32_t(xEnd - x0 + 1);
  rows->Rows = yEnd - y0 + 1;
  return true;
}

bool UsableTransfer(uint32_t p, uint16_t rowBufferBytes, uint16_t handle,
                    uint16_t lastColumn, uint16_t lastRow) {
  if (XmsEntry == 0) XmsDetect();
  if (XmsEntry == 0 || handle == 0) return false;
  if (rowBufferBytes < GraphicsState.BytesPerPixel) return false;
  return ImageFitsBlock(handle, p, lastColumn, lastRow);
}

// What both directions of an image transfer work out first: the checks,
// the rows clipped against [left, right) x [top, bottom), and the sizes of a
// stored row, of a visible row and of the pieces the row buffer takes.
struct RowTransfer {
  ClippedRows Rows;
  uint16_t PixelBytes;
  uint32_t StoredRow, Length, BufferAddress, PiecePixels;
};

bool StartTransfer(uint32_t p, uint8_t* rowBuffer, uint16_t rowBufferBytes, int16_t x,
                   int16_t y, uint16_t handle, uint16_t lastColumn, uint16_t lastRow,
                   int32_t left, int32_t top, int32_t right, int32_t bottom, RowTransfer* t) {
  if (!UsableTransfer(p, rowBufferBytes, handle, lastColumn, lastRow)) return false;
  if (!ClipRows(p, x, y, lastColumn, lastRow, left, top, right, bottom, &t->Rows)) return false;
  t->PixelBytes = GraphicsState.BytesPerPixel;
  t->StoredRow = (uint32_t(lastColumn) + 1) * t->PixelBytes;
  t->Length = t->Rows.Pixels * t->PixelBytes;
  t->BufferAddress = RealAddressOf(rowBuffer, rowBufferBytes);
  t->PiecePixels = rowBufferBytes / t->PixelBytes;
  return true;
}

bool DirectoryReady() {
  if (DirectoryHandle == 0) CreateAreaDirectory();
  return DirectoryHandle != 0;
}

void WriteEntry(uint16_t index, uint16_t lastColumn, uint16_t lastRow) {
  const uint32_t address = RealAddressOf(EntryWords, sizeof EntryWords);
  EntryWords[0] = lastColumn;
  XmsWrite(DirectoryHandle, address, 2, 4u * index);
  EntryWords[1] = lastRow;
  XmsWrite(DirectoryHandle, address + 2, 2, 4u * index + 2);
}

// The recorded size, or false when nothing was ever recorded there (or
// there is no directory to read).
bool ReadEntry(uint16_t index, uint16_t* lastColumn, uint16_t* lastRow) {
  if (DirectoryHandle == 0) return false;
  const uint32_t address = RealAddressOf(EntryWords, sizeof EntryWords);
  EntryWords[0] = EntryWords[1] = UnwrittenWord;
  XmsRead(DirectoryHandle, address, 2, 4u * index);
  XmsRead(DirectoryHandle, address + 2, 2, 4u * index + 2);
  if (EntryWords[0] == UnwrittenWord && EntryWords[1] == UnwrittenWord)
    return false;
  *lastColumn = EntryWords[0];
  *lastRow = EntryWords[1];
  return true;
}

// Pixel offset of frame k, or false when it does not fit in 32 bits.
bool FrameOffset(int16_t frame, uint16_t lastColumn, uint16_t lastRow,
                 uint32_t* p) {
  if (frame < 0) return false;
  const uint64_t offset = uint64_t(uint16_t(frame)) *
                          (uint64_t(lastColumn) + 1) * (uint64_t(lastRow) + 1);
  if (offset > 0xFFFFFFFFu) return false;
  *p = uint32_t(offset);
  return true;
}

}  // namespace

void XmsGetImage(uint32_t p, uint8_t* rowBuffer, uint16_t rowBufferBytes,
                 int16_t x, int16_t y, uint16_t handle, uint16_t lastColumn,
                 uint16_t lastRow) {
  RowTransfer t;
  if (!StartTransfer(p, rowBuffer, rowBufferBytes, x, y, handle, lastColumn, lastRow, 0, 0,
                     GraphicsState.XResolution, GraphicsState.YResolution, &t))
    return;
  const ClippedRows& rows = t.Rows;
  const uint16_t b = t.PixelBytes;
  const uint32_t storedRow = t.StoredRow, length = t.Length;
  const uint32_t bufferAddress = t.BufferAddress, piecePixels = t.PiecePixels;
  uint32_t screen = rows.ScreenAddress;
  uint32_t block = rows.BlockOffset;
  for (int32_t row = 0; row < rows.Rows; ++row) {
    const uint16_t offset = uint16_t(screen);
    SetBank(uint16_t(screen >> 16));
    if (offset + length < WindowBytes && (length & 1) == 0) {
      // The common case: the row lies inside the window, one move.
      MoveBytes(length, 0, VideoWindowAddress(offset), handle, block);
    } else {
      for (uint32_t done = 0; done < rows.Pixels;) {
        uint32_t pixels = rows.Pixels - done;
        if (pixels > piecePixels) pixels = piecePixels;
        ReadScreenBytes(screen + done * b, rowBuffer, pixels * b);
        BufferToBlock(rowBuffer, bufferAddress, pixels * b, handle,
                      block + done * b);
        done += pixels;
      }
    }
    screen += GraphicsState.BytesPerScanLine;
    block += storedRow;
  }
}

void XmsPutImage(uint32_t p, uint8_t* rowBuffer, uint16_t rowBufferBytes,
                 int16_t x, int16_t y, uint16_t handle, uint16_t lastColumn,
                 uint16_t lastRow) {
  RowTransfer t;
  if (!StartTransfer(p, rowBuffer, rowBufferBytes, x, y, handle, lastColumn, lastRow,
                     GraphicsState.ClipLeft, GraphicsState.ClipTop, GraphicsState.ClipRight,
                     GraphicsState.ClipBottom, &t))
    return;
  const ClippedRows& rows = t.Rows;
  const uint16_t b = t.PixelBytes;
  const uint32_t storedRow = t.StoredRow, length = t.Length;
  const uint32_t bufferAddress = t.BufferAddress, piecePixels = t.PiecePixels;
  const bool keyed = GraphicsState.ColorKey >= 0;
  const uint32_t key = uint32_t(GraphicsState.ColorKey);
  uint32_t screen = rows.ScreenAddress;
  uint32_t block = rows.BlockOffset;
  for (int32_t row = 0; row < rows.Rows; ++row) {
    const uint16_t offset = uint16_t(screen);
    SetBank(uint16_t(screen >> 16));
    if (!keyed && offset + length < WindowBytes && (length & 1) == 0) {
      MoveBytes(length, handle, block, 0, VideoWindowAddress(offset));
    } else {
      for (uint32_t done = 0; done < rows.Pixels;) {
        uint32_t pixels = rows.Pixels - done;
        if (pixels > piecePixels) pixels = piecePixels;
        BlockToBuffer(handle, block + done * b, rowBuffer, bufferAddress,
                      pixels * b);
        if (keyed)
          WriteScreenPixelsKeyed(screen + done * b, rowBuffer, pixels, key);
        else
          WriteScreenBytes(screen + done * b, rowBuffer, pixels * b);
        done += pixels;
      }
    }
    screen += GraphicsState.BytesPerScanLine;
    block += storedRow;
  }
}

void CreateAreaDirectory() {
  DirectoryHandle = XmsAlloc(DirectoryRequestBytes);
  if (DirectoryHandle == 0) return;
  // A fresh block holds whatever the driver left; mark every entry as
  // never written so that restoring one draws nothing.
  for (uint16_t i = 0; i < DirectoryUsedBytes; ++i) RowBuffer[i] = 0xFF;
  XmsWrite(DirectoryHandle, RealAddressOf(RowBuffer, DirectoryUsedBytes),
           DirectoryUsedBytes, 0);
}

void SaveScreenArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                    uint16_t handle) {
  DirectoryReady();
  // Handle 0 is a failed allocation; its entry would be another block's.
  if (handle == 0) return;
  const int32_t width = int32_t(x1) - x2, height = int32_t(y1) - y2;
  const uint16_t lastColumn = uint16_t(width < 0 ? -width : width);
  const uint16_t lastRow = uint16_t(height < 0 ? -height : height);
  WriteEntry(handle & 255, lastColumn, lastRow);
  XmsGetImage(0, RowBuffer, RowBufferBytes, x1, y1, handle, lastColumn,
              lastRow);
}

void RestoreScreenArea(int16_t x, int16_t y, uint16_t handle) {
  uint16_t lastColumn, lastRow;
  if (handle == 0 || !ReadEntry(handle & 255, &lastColumn, &lastRow)) return;
  XmsPutImage(0, RowBuffer, RowBufferBytes, x, y, handle, lastColumn, lastRow);
}

void SetAreaSize(int16_t width, int16_t height, uint16_t handle) {
  if (!DirectoryReady() || handle == 0) return;
  WriteEntry(handle & 127, uint16_t(width - 1), uint16_t(height - 1));
}

void SaveAreaFrame(int16_t x, int16_t y, uint16_t handle, int16_t frame) {
  DirectoryReady();
  uint16_t lastColumn, lastRow;
  uint32_t p;
  if (handle == 0 || !ReadEntry(handle & 127, &lastColumn, &lastRow) ||
      !FrameOffset(frame, lastColumn, lastRow, &p))
    return;
  XmsGetImage(p, RowBuffer, RowBufferBytes, x, y, handle, lastColumn, lastRow);
}

void RestoreAreaFrame(int16_t x, int16_t y, uint16_t handle, int16_t frame) {
  uint16_t lastColumn, lastRow;
  uint32_t p;
  if (handle == 0 || !ReadEntry(handle & 127, &lastColumn, &lastRow) ||
      !FrameOffset(frame, lastColumn, lastRow, &p))
    return;
  XmsPutImage(p, RowBuffer, RowBufferBytes, x, y, handle, lastColumn, lastRow);
}
