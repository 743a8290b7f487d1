// Private helpers of the raster core and the shapes: the inline bank test,
// native pixel stores, and the fill pattern that spans lay down.
//
// Two bank rules are used, and both match the per-pixel rules exactly:
// - Pixel writes (text, lines, rectangle sides, circle outlines) select the
//   bank of each pixel they draw; a 24-bit pixel that runs past the window
//   moves to the next bank between its bytes.
// - Row walks (spans, images) select the bank of the row's first byte and
//   move to the next bank as soon as the walk reaches the window's end,
//   also when that is right after the row's last byte.
#pragma once

#include <stdint.h>

#include "pc/platform.h"
#include "svga/raster.h"

// The text drawing's part of ResetRaster: the font copy and the cached
// glyph-row table back to their contents at program start.
void ResetTextBuffers();

// The part of SetBank that runs on every pixel: only a real change of the
// window position leaves this function.
void MoveVideoWindow(uint16_t position);
inline void SelectBank(uint16_t bank) {
  const uint16_t position =
      static_cast<uint16_t>(bank << GraphicsState.BankShift);
  if (position != GraphicsState.CurrentWindow) MoveVideoWindow(position);
}

// floor(room / pitch) for room and pitch under 65,536, by a multiplication
// in place of a division, whose latency the rectangle and column walks would
// pay once per window: with m = floor(2^32 / pitch) + 1, room * m / 2^32
// exceeds room / pitch by less than 1 / pitch, too little to reach the next
// whole number. The reciprocal is made again only when the pitch changes,
// by one 32-bit division: floor(2^32 / pitch) is floor((2^32 - 1) / pitch),
// one more where pitch divides 2^32 (the remainder is then pitch - 1). A
// 64-bit division would link the DOS build's long-division routine into
// every program that fills a rectangle.
inline uint32_t WholeRowsIn(uint32_t room, uint32_t pitch) {
  static uint32_t reciprocalOf = 0, reciprocal = 0;
  if (pitch < 2) return pitch != 0 ? room : 0;
  if (pitch != reciprocalOf) {
    const uint32_t quotient = 0xFFFFFFFFu / pitch;
    reciprocal = quotient + (0xFFFFFFFFu % pitch == pitch - 1 ? 2 : 1);
    reciprocalOf = pitch;
  }
  return static_cast<uint32_t>((uint64_t(room) * reciprocal) >> 32);
}

// Stores native pixel `pixel` at the byte `address` of video memory whose
// bank is already selected. A 24-bit pixel at window offset 0xFFFE or 0xFFFF
// is written byte by byte, the bank moving on before the first byte past the
// window's end.
void StorePixel24(uint32_t address, uint32_t pixel);
inline void StorePixel(uint32_t address, uint32_t pixel) {
  // The 24-bit store is out of line so that this stays small enough to be
  // inlined into the pixel loops of lines and circles; with the whole walk
  // inlined it would not be, and every pixel of a clipped or dashed line
  // would pay for a call.
  // Sizes not built fall out at compile time (svga/pixel_formats.h).
  const uint16_t offset = static_cast<uint16_t>(address);
  if (PixelBytesAre(4)) return VideoWrite32(offset, pixel);
  if (PixelBytesAre(2)) return VideoWrite16(offset, static_cast<uint16_t>(pixel));
  if (PixelBytesAre(1)) return VideoWrite8(offset, static_cast<uint8_t>(pixel));
  if (PixelSizeBuilt(3)) StorePixel24(address, pixel);
}

// Byte address of (x, y) for any coordinates; equals PixelAddress inside the
// screen. Primitives that step outside the clip window carry this along.
inline int32_t LinearAddress(int32_t x, int32_t y) {
  return y * static_cast<int32_t>(GraphicsState.BytesPerScanLine) +
         x * static_cast<int32_t>(PixelBytes());
}

inline bool InsideClip(int32_t x, int32_t y) {
  return x >= GraphicsState.ClipLeft && x < GraphicsState.ClipRight &&
         y >= GraphicsState.ClipTop && y < GraphicsState.ClipBottom;
}

// The bytes a span lays down, as a cycle of 12 bytes (three 32-bit words):
// every pixel size divides 12, so one cycle serves all formats and a run can
// start at any byte of it.
struct FillPattern {
  uint8_t Bytes[16];  // the cycle, then its first four bytes again
  uint32_t Word;      // its first four bytes as one word
};

void MakeFillPattern(uint32_t pixel, FillPattern* pattern);

// Writes `length` bytes of the pattern from byte `phase` (0-11) of its cycle
// at window offset `offset`; offset + length must not exceed 65,536.
void FillWindowRun(uint16_t offset, uint32_t length, uint32_t phase,
                   const FillPattern& pattern);

// Fills `length` bytes from video address `address` (phase 0 there),
// selecting the bank of the first byte and moving on at every window end.
void FillVideoRun(uint32_t address, uint32_t length, const FillPattern& pattern);

// A run of whole 32-bit words from video address `address` that reaches the
// window's end with a whole number of words before it: filled up to the end,
// the next bank selected (also when the run ends right there, as the walk
// does), and the rest filled from the window's start. The stores and window
// moves of FillVideoRun, without its general walk. On the host it is inlined
// into the rectangle walk, as a call there costs about what its own work does;
// the DOS build keeps one copy for its code size.
#if defined(PLATFORM_DOS)
#define SVGA_HOST_INLINE inline
#else
#define SVGA_HOST_INLINE __attribute__((always_inline)) inline
#endif
SVGA_HOST_INLINE void FillWordsAcrossWindowEnd(uint32_t address, uint32_t length, uint32_t word) {
  const uint32_t before = 65536 - (address & 0xFFFF);
  SelectBank(static_cast<uint16_t>(address >> 16));
  VideoFill32(static_cast<uint16_t>(address), word, before >> 2);
  SelectBank(static_cast<uint16_t>((address >> 16) + 1));
  VideoFill32(0, word, (length - before) >> 2);
}

// The common span: whole pixels of 1, 2 or 4 bytes inside one window, laid
// down as block stores of the pattern word with no per-pixel test. Anything
// else (24 bits, a window end inside the span or right after it) takes the
// general walk.
__attribute__((always_inline)) inline void FillRow(
    uint32_t address, uint32_t length, const FillPattern& pattern) {
  const uint32_t offset = address & 0xFFFF;
  if (PixelBytesAre(3) || offset + length >= 65536) {
    FillVideoRun(address, length, pattern);
    return;
  }
  SelectBank(static_cast<uint16_t>(address >> 16));
  VideoFill32(static_cast<uint16_t>(offset), pattern.Word, length >> 2);
  const uint32_t end = offset + (length & ~3u);
  if (length & 2)
    VideoWrite16(static_cast<uint16_t>(end), static_cast<uint16_t>(pattern.Word));
  if (length & 1)
    VideoWrite8(static_cast<uint16_t>(end + (length & 2)),
                pattern.Bytes[length & 2]);
}

// Clips one span of the pattern and fills it. Columns and rows arrive as
// 32-bit numbers; once clipped they are inside the screen.
__attribute__((always_inline)) inline void FillClippedSpan(int32_t y, int32_t left, int32_t right,
                                   const FillPattern& pattern) {
  if (right >= GraphicsState.ClipRight) right = GraphicsState.ClipRight - 1;
  if (left < GraphicsState.ClipLeft) left = GraphicsState.ClipLeft;
  if (right < GraphicsState.ClipLeft || left >= GraphicsState.ClipRight ||
      y < GraphicsState.ClipTop || y >= GraphicsState.ClipBottom)
    return;
  const uint32_t count = static_cast<uint32_t>(right - left + 1);
  FillRow(PixelAddress(static_cast<int16_t>(left), static_cast<int16_t>(y)),
          count * PixelBytes(), pattern);
}

// Row span with 32-bit coordinates: the span is clipped before anything
// narrows to 16 bits, so shapes far outside the screen cannot wrap in.
inline void DrawSpanWide(int32_t y, int32_t x1, int32_t x2, const FillPattern& pattern) {
  if (x1 > x2) { const int32_t t = x1; x1 = x2; x2 = t; }
  FillClippedSpan(y, x1, x2, pattern);
}

