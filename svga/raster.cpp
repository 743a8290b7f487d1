// Graphics state, bank switching, spans, filled rectangles.
#include "svga/raster.h"

#include "pc/platform.h"
#include "svga/raster_walk.h"

// Pixel size and shift of each type code (SetPixelType).
static constexpr uint8_t TypeBytesPerPixel[5] = {1, 2, 2, 4, 3};
static constexpr uint8_t TypePixelShift[5] = {0, 1, 1, 2, 1};

// The first type code built: the one the state starts with (8 bits when all
// are built).
static constexpr uint16_t FirstBuiltType = PixelTypeBuilt(0)   ? 0
                                           : PixelTypeBuilt(1) ? 1
                                           : PixelTypeBuilt(2) ? 2
                                           : PixelTypeBuilt(3) ? 3
                                                               : 4;

// The graphics state at program start. The controller-information buffer
// starts with the request signature that the detection call sends to the
// BIOS, followed by the version 2.00.
static constexpr GraphicsStateRecord InitialGraphicsState = {
    {'A', 'S', 'E', 'V', 0x00, 0x02},
    {{0}},
    0, 0, 0, 0,  // clip window
    0,           // CurrentWindow
    0,           // BankShift
    nullptr, 0, 0,
    -1,          // ColorKey: no key
    TypePixelShift[FirstBuiltType],     // PixelShift
    TypeBytesPerPixel[FirstBuiltType],  // BytesPerPixel
    0, 0,
};
GraphicsStateRecord GraphicsState = InitialGraphicsState;

void ResetRaster() {
  GraphicsState = InitialGraphicsState;
  ResetTextBuffers();
}

// ---- Graphics state --------------------------------------------------------

void SetPixelType(uint16_t code) {
  const uint8_t type = static_cast<uint8_t>(code);
  if (!PixelTypeBuilt(type)) return;
  GraphicsState.BytesPerPixel = TypeBytesPerPixel[type];
  GraphicsState.PixelShift = TypePixelShift[type];
}

void SetClipWindow(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  const int16_t width = static_cast<int16_t>(GraphicsState.XResolution);
  const int16_t height = static_cast<int16_t>(GraphicsState.YResolution);
  auto clampColumn = [width](int16_t v) -> int16_t {
    if (v < 0) return 0;
    return v > width ? width : v;
  };
  // Rows above the height stop one short of it; the height itself stays.
  auto clampRow = [height](int16_t v) -> int16_t {
    if (v < 0) return 0;
    return v > height ? static_cast<int16_t>(height - 1) : v;
  };
  left = clampColumn(left);
  right = clampColumn(right);
  top = clampRow(top);
  bottom = clampRow(bottom);
  if (bottom < top) { const int16_t t = top; top = bottom; bottom = t; }
  if (right < left) { const int16_t t = left; left = right; right = t; }
  GraphicsState.ClipLeft = left;
  GraphicsState.ClipTop = top;
  GraphicsState.ClipRight = right;
  GraphicsState.ClipBottom = bottom;
}

uint16_t GetBytesPerScanLine() { return GraphicsState.BytesPerScanLine; }

uint16_t ComputeBankShift(uint16_t granularityKB) {
  uint16_t value = 64;
  for (uint16_t shift = 0; value != 0; ++shift, value >>= 1)
    if (value == granularityKB) return shift;
  return 0;  // not a power of two up to 64: treat the window as 64 KB
}

void MoveVideoWindow(uint16_t position) {
  GraphicsState.CurrentWindow = position;
  // Both windows: some adapters read through one and write through the
  // other. A mode whose information says it has no window B (bit 0 of its
  // attributes) moves A alone: a call for B would only fail.
  if (GraphicsState.WinBAttributes & 1)
    BiosVbeSetBothWindows(position);
  else
    BiosVbeSetWindow(0, position);
}

void SetBank(uint16_t bank) { SelectBank(bank); }

uint32_t ToNativePixel(int32_t color) {
  const uint32_t c = static_cast<uint32_t>(color);
  const uint32_t blue = c & 0xFF, green = (c >> 8) & 0xFF, red = (c >> 16) & 0xFF;
  if (PixelDepthIs(8)) return c & 0xFF;
  if (PixelDepthIs(15)) return ((blue & 31) | ((green & 31) << 5) | (red << 10)) & 0xFFFF;
  if (PixelDepthIs(16)) return ((blue & 31) | ((green & 63) << 5) | (red << 11)) & 0xFFFF;
  return c;
}

// A 24-bit pixel at window offset 0xFFFE or 0xFFFF is written byte by byte,
// the bank moving on before the first byte past the window's end.
void StorePixel24(uint32_t address, uint32_t pixel) {
  const uint16_t offset = static_cast<uint16_t>(address);
  if (offset <= 0xFFFC) {
    VideoWrite16(offset, static_cast<uint16_t>(pixel));
    VideoWrite8(static_cast<uint16_t>(offset + 2), static_cast<uint8_t>(pixel >> 16));
    return;
  }
  uint16_t bank = static_cast<uint16_t>(address >> 16);
  uint16_t at = offset;
  for (int byte = 0; byte < 3; ++byte) {
    if (byte > 0) {
      at = static_cast<uint16_t>(at + 1);
      if (at == 0) SelectBank(++bank);
    }
    VideoWrite8(at, static_cast<uint8_t>(pixel >> (8 * byte)));
  }
}

// ---- Spans -----------------------------------------------------------------

static inline uint32_t PatternWordAt(const FillPattern& pattern, uint32_t phase) {
  const uint8_t* b = pattern.Bytes + phase;
  return b[0] | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
         (uint32_t(b[3]) << 24);
}

void MakeFillPattern(uint32_t pixel, FillPattern* pattern) {
  // Built once per primitive call: no division on this path.
  const uint16_t size = PixelBytes();
  uint8_t bytes[4] = {static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 8),
                      static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 24)};
  if (size == 1) bytes[1] = bytes[2] = bytes[3] = bytes[0];
  if (size == 2) { bytes[2] = bytes[0]; bytes[3] = bytes[1]; }
  if (PixelBytesAre(3)) {
    for (int i = 0; i < 16; ++i) pattern->Bytes[i] = bytes[i < 12 ? i % 3 : (i - 12) % 3];
    pattern->Word = PatternWordAt(*pattern, 0);
    return;
  }
  // One word repeats: four copies of it.
  const uint32_t word = bytes[0] | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                        (uint32_t(bytes[3]) << 24);
  for (int i = 0; i < 16; i += 4) __builtin_memcpy(pattern->Bytes + i, &word, 4);
  pattern->Word = word;
}

void FillWindowRun(uint16_t offset, uint32_t length, uint32_t phase,
                   const FillPattern& pattern) {
  uint32_t at = offset;
  if (!PixelBytesAre(3)) {
    // One word repeats: block stores of it, then the 2- and 1-byte rest.
    const uint32_t word = PatternWordAt(pattern, phase & 3);
    VideoFill32(static_cast<uint16_t>(at), word, length >> 2);
    at += length & ~3u;
    phase = (phase + (length & ~3u)) % 12;
  } else {
    // Three words make the cycle B G R B | G R B G | R B G R.
    const uint32_t w0 = PatternWordAt(pattern, phase);
    const uint32_t w1 = PatternWordAt(pattern, (phase + 4) % 12);
    const uint32_t w2 = PatternWordAt(pattern, (phase + 8) % 12);
    uint32_t words = length >> 2;
    for (; words >= 3; words -= 3, at += 12) {
      VideoWrite32(static_cast<uint16_t>(at), w0);
      VideoWrite32(static_cast<uint16_t>(at + 4), w1);
      VideoWrite32(static_cast<uint16_t>(at + 8), w2);
    }
    if (words >= 1) { VideoWrite32(static_cast<uint16_t>(at), w0); at += 4; }
    if (words >= 2) { VideoWrite32(static_cast<uint16_t>(at), w1); at += 4; }
    phase = (phase + (length & ~3u)) % 12;
  }
  const uint32_t rest = length & 3;
  if (rest >= 2) {
    VideoWrite16(static_cast<uint16_t>(at),
                 static_cast<uint16_t>(pattern.Bytes[phase] |
                                       (pattern.Bytes[phase + 1] << 8)));
    at += 2;
    phase += 2;
  }
  if (rest & 1) VideoWrite8(static_cast<uint16_t>(at), pattern.Bytes[phase]);
}

void FillVideoRun(uint32_t address, uint32_t length, const FillPattern& pattern) {
  uint16_t bank = static_cast<uint16_t>(address >> 16);
  uint32_t offset = address & 0xFFFF;
  uint32_t phase = 0;
  SelectBank(bank);
  for (;;) {
    const uint32_t room = 65536 - offset;
    const uint32_t run = length < room ? length : room;
    FillWindowRun(static_cast<uint16_t>(offset), run, phase, pattern);
    length -= run;
    if (run == room) {
      // The walk reached the window's end: the next bank comes into view at
      // once, as the per-pixel carry does after the last pixel too.
      SelectBank(++bank);
      offset = 0;
      phase = (phase + run) % 12;
    }
    if (length == 0) return;
  }
}

void DrawSpan(int16_t y, int16_t x1, int16_t x2, int32_t color) {
  FillPattern pattern;
  MakeFillPattern(ToNativePixel(color), &pattern);
  DrawSpanWide(y, x1, x2, pattern);
}

void FillRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t color) {
  int32_t top = y1, bottom = y2, left = x1, right = x2;
  if (top > bottom) { const int32_t t = top; top = bottom; bottom = t; }
  if (left > right) { const int32_t t = left; left = right; right = t; }
  // Rows outside the clip window would each be rejected by the span; skipping
  // them up front changes nothing that reaches the screen or the BIOS.
  if (top < GraphicsState.ClipTop) top = GraphicsState.ClipTop;
  if (bottom >= GraphicsState.ClipBottom) bottom = GraphicsState.ClipBottom - 1;
  if (right >= GraphicsState.ClipRight) right = GraphicsState.ClipRight - 1;
  if (left < GraphicsState.ClipLeft) left = GraphicsState.ClipLeft;
  if (top > bottom || left > right) return;
  FillPattern pattern;
  MakeFillPattern(ToNativePixel(color), &pattern);
  const uint32_t length =
      static_cast<uint32_t>(right - left + 1) * PixelBytes();
  uint32_t address =
      PixelAddress(static_cast<int16_t>(left), static_cast<int16_t>(top));
  const uint32_t pitch = GraphicsState.BytesPerScanLine;
  if (!PixelBytesAre(3)) {
    // The run of rows inside one window: one bank test, then all its rows
    // in one block fill of rows. At 32 bits a row that reaches the window's
    // end is filled up to it, the next bank selected (also when the row
    // ends right there), and the rest filled from its start; a pixel split
    // by the window's end (a scan line that is not whole words), and such a
    // row at 8, 15 and 16 bits, takes the row's own walk.
    int32_t y = top;
    while (y <= bottom) {
      const uint32_t at = address & 0xFFFF;
      if (at + length >= 65536) {
        if ((at & 3) || !PixelBytesAre(4))
          FillRow(address, length, pattern);
        else
          FillWordsAcrossWindowEnd(address, length, pattern.Word);
        address += pitch;
        ++y;
        continue;
      }
      // Rows r = 0, 1, ... of this run end before the window's end while
      // at + r * pitch + length <= 65535.
      const uint32_t remaining = uint32_t(bottom - y + 1);
      uint32_t rows = pitch != 0 ? WholeRowsIn(65535 - length - at, pitch) + 1 : remaining;
      if (rows > remaining) rows = remaining;
      SelectBank(static_cast<uint16_t>(address >> 16));
      if (PixelBytesAre(4))
        VideoFillRows32(static_cast<uint16_t>(at), pattern.Word, length >> 2, rows, pitch);
      else
        VideoFillRowsBytes(static_cast<uint16_t>(at), pattern.Word, length, rows, pitch);
      y += int32_t(rows);
      address = (address & 0xFFFF0000u) + at + rows * pitch;
    }
    return;
  }
  for (int32_t y = top; y <= bottom; ++y) {
    FillRow(address, length, pattern);
    address += pitch;
  }
}
