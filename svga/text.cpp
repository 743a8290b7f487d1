// ROM-font selection and bitmap-font text.
//
// Text is drawn cell by cell, each cell row by row, each row from the left,
// exactly the order of a per-pixel loop; the address of a cell row is
// computed once and carried along its eight pixels, and the bank is tested
// once for a row that lies in one window. Only a row that crosses the
// window's end falls back to selecting the bank pixel by pixel.
#include "pc/platform.h"
#include "svga/raster.h"
#include "svga/raster_walk.h"

// The selected ROM font, copied once at selection so that drawing reads
// near memory (on DOS the ROM is a far address).
static uint8_t FontBuffer[256 * 16];

void SelectRomFont(uint16_t kind) {
  static const uint8_t selector[3] = {3, 6, 2};
  static const uint8_t height[3] = {8, 16, 14};
  if (kind > 2) return;
  const uint16_t rows = height[kind];
  // The 8 x 8 table of the BIOS holds codes 0-127; the upper half stays blank
  // rather than showing whatever follows the table in the ROM.
  const uint16_t glyphs = kind == RomFont8x8 ? 128 : 256;
  const uint32_t address = BiosFontAddress(selector[kind]);
  CopyFromRealAddress(FontBuffer, address, static_cast<uint16_t>(glyphs * rows));
  for (uint32_t i = uint32_t(glyphs) * rows; i < uint32_t(256) * rows; ++i)
    FontBuffer[i] = 0;
  GraphicsState.FontTable = FontBuffer;
  GraphicsState.CharWidth = 8;
  GraphicsState.CharHeight = static_cast<int16_t>(rows);
}

// -1 stays transparent. At 15 and 16 bits every other value converts to a
// non-negative pixel; at 8, 24 and 32 bits the value keeps its sign bit, so
// any negative colour is transparent there.
static int32_t TextColor(int32_t color) {
  if (color == -1) return -1;
  const uint8_t bits = GraphicsState.BitsPerPixel;
  if (bits == 15 || bits == 16) return static_cast<int32_t>(ToNativePixel(color));
  return color;
}

// Eight pixels of one glyph row at 32 bits, the common case of the system.
static inline void StoreOpaqueRow32(uint16_t offset, uint8_t bits,
                                    uint32_t foreground, uint32_t background) {
  for (int column = 0; column < 8; ++column, offset = uint16_t(offset + 4))
    VideoWrite32(offset, (bits & (0x80 >> column)) ? foreground : background);
}

// One glyph row, columns `first` to `last` - 1 of the cell; `address` is the
// byte address of column `first`.
static void DrawGlyphRow(uint32_t address, uint8_t bits, int first, int last) {
  const int32_t foreground = GraphicsState.TextForeground;
  const int32_t background = GraphicsState.TextBackground;
  const uint16_t size = GraphicsState.BytesPerPixel;
  // Which of the row's pixels are drawn at all: the transparent ones are not,
  // and a row that draws nothing selects no bank.
  uint8_t drawn = 0xFF;
  if (foreground < 0) drawn = static_cast<uint8_t>(drawn & ~bits);
  if (background < 0) drawn = static_cast<uint8_t>(drawn & bits);
  drawn = static_cast<uint8_t>(drawn & (0xFF >> first) & (0xFF << (8 - last)));
  if (drawn == 0) return;
  const uint32_t length = uint32_t(last - first) * size;
  const uint32_t offset = address & 0xFFFF;
  if (offset + length <= 65536) {
    SelectBank(static_cast<uint16_t>(address >> 16));
    if (size == 4 && drawn == 0xFF) {
      StoreOpaqueRow32(static_cast<uint16_t>(offset), bits,
                       static_cast<uint32_t>(foreground),
                       static_cast<uint32_t>(background));
      return;
    }
    for (int column = first; column < last; ++column, address += size) {
      const uint8_t mask = static_cast<uint8_t>(0x80 >> column);
      if (!(drawn & mask)) continue;
      StorePixel(address, static_cast<uint32_t>((bits & mask) ? foreground : background));
    }
    return;
  }
  for (int column = first; column < last; ++column, address += size) {
    const uint8_t mask = static_cast<uint8_t>(0x80 >> column);
    if (!(drawn & mask)) continue;
    SelectBank(static_cast<uint16_t>(address >> 16));
    StorePixel(address, static_cast<uint32_t>((bits & mask) ? foreground : background));
  }
}

void DrawText(int16_t x, int16_t y, const char* text, int32_t foreground,
              int32_t background) {
  GraphicsState.TextForeground = TextColor(foreground);
  GraphicsState.TextBackground = TextColor(background);
  const uint8_t* font = GraphicsState.FontTable;
  const int32_t width = GraphicsState.CharWidth;
  const int32_t height = GraphicsState.CharHeight;
  if (font == nullptr || text == nullptr || width != 8) return;
  if (GraphicsState.TextForeground < 0 && GraphicsState.TextBackground < 0) return;
  // The rows of every cell that lie inside the clip window.
  int32_t firstRow = y, endRow = int32_t(y) + height;
  if (firstRow < GraphicsState.ClipTop) firstRow = GraphicsState.ClipTop;
  if (endRow > GraphicsState.ClipBottom) endRow = GraphicsState.ClipBottom;
  if (firstRow >= endRow) return;
  const uint16_t pitch = GraphicsState.BytesPerScanLine;
  // Cells are placed with 32-bit columns: a long text runs off to the right
  // and stops there instead of wrapping round to the left edge.
  int32_t left = x;
  for (const uint8_t* c = reinterpret_cast<const uint8_t*>(text); *c != 0;
       ++c, left += width) {
    if (left >= GraphicsState.ClipRight) return;  // nothing further can show
    int first = 0, last = 8;
    if (left < GraphicsState.ClipLeft) {
      if (left + 8 <= GraphicsState.ClipLeft) continue;
      first = GraphicsState.ClipLeft - left;
    }
    if (left + 8 > GraphicsState.ClipRight) last = GraphicsState.ClipRight - left;
    const uint8_t* glyph = font + uint32_t(*c) * uint32_t(height) + (firstRow - y);
    uint32_t address = PixelAddress(static_cast<int16_t>(left + first),
                                    static_cast<int16_t>(firstRow));
    for (int32_t row = firstRow; row < endRow; ++row, address += pitch)
      DrawGlyphRow(address, *glyph++, first, last);
  }
}
