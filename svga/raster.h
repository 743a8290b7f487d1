// Graphics state and raster core: pixel formats, the banked 64 KB window,
// clip window, spans, filled rectangles and ROM-font text.
//
// Contract.
// - GraphicsState is the library's one record. The mode-information fields
//   (WinGranularity, BytesPerScanLine, XResolution, YResolution,
//   BitsPerPixel, MemoryModel, the mask sizes ...) are members of an
//   anonymous struct laid over the 256-byte ModeInfoBlock, so a mode set
//   passes GraphicsState.ModeInfoBlock to BiosVbeModeInfo and everyone reads
//   GraphicsState.XResolution directly.
// - The mode set (vesa/) fills the geometry, calls SetPixelType, sets
//   BankShift = ComputeBankShift(WinGranularity), the clip window and the
//   font. CurrentWindow is written only by SetBank.
// - Colours are colour values 0x00RRGGBB at the mode's precision;
//   ToNativePixel turns one into the mode's native pixel.
// - The clip window is inclusive at left/top, exclusive at right/bottom, and
//   after SetClipWindow lies inside the screen; every primitive tests every
//   pixel or span against it before addressing video memory.
// - Pixel (x, y) lies at byte y * BytesPerScanLine + x * BytesPerPixel of
//   video memory: bank = high word, window offset = low word (PixelAddress).
//   A primitive calls SetBank before touching a bank; SetBank reaches the
//   BIOS (window A, then window B when the mode information reports one)
//   only when the position really changes.
// - DrawSpan / FillRect / DrawText / DrawTextInBands clip silently and
//   report nothing. Fast paths lay down exactly the bytes, and cause
//   exactly the window changes, of the plain per-pixel rules.
// - SelectRomFont copies the chosen ROM font once into a buffer of the
//   library; FontTable points at that copy. The 8 x 8 ROM table has codes
//   0-127 only; codes 128-255 of that font are blank glyphs.
// - Not re-entrant: one primitive at a time (the mouse handler never draws).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "svga/pixel_formats.h"

// The graphics state: the VBE controller and mode information blocks as
// the BIOS fills them, then the library's own clip window, bank, font,
// colour key and pixel size.
struct GraphicsStateRecord {
  uint8_t VbeInfoBlock[256];  // VBE controller information (4F00h)
  union {
    uint8_t ModeInfoBlock[256];
    // The VBE mode information block, field by field.
    struct {
      uint16_t ModeAttributes;     // 0
      uint8_t WinAAttributes;      // 2
      uint8_t WinBAttributes;      // 3
      uint16_t WinGranularity;     // 4, KB
      uint16_t WinSize;            // 6, KB
      uint16_t WinASegment;        // 8
      uint16_t WinBSegment;        // 10
      uint32_t WinFuncPtr;         // 12
      uint16_t BytesPerScanLine;   // 16
      uint16_t XResolution;        // 18
      uint16_t YResolution;        // 20
      uint8_t XCharSize;           // 22
      uint8_t YCharSize;           // 23
      uint8_t NumberOfPlanes;      // 24
      uint8_t BitsPerPixel;        // 25
      uint8_t NumberOfBanks;       // 26
      uint8_t MemoryModel;         // 27
      uint8_t BankSize;            // 28
      uint8_t NumberOfImagePages;  // 29
      uint8_t ModeInfoReserved;    // 30
      uint8_t RedMaskSize;         // 31
      uint8_t RedFieldPosition;    // 32
      uint8_t GreenMaskSize;       // 33
      uint8_t GreenFieldPosition;  // 34
      uint8_t BlueMaskSize;        // 35
      uint8_t BlueFieldPosition;   // 36
      uint8_t RsvdMaskSize;        // 37
      uint8_t RsvdFieldPosition;   // 38
      uint8_t DirectColorModeInfo; // 39
      uint32_t PhysBasePtr;        // 40
    };
  };
  int16_t ClipLeft;     // first column drawn
  int16_t ClipTop;      // first row drawn
  int16_t ClipRight;    // first column not drawn
  int16_t ClipBottom;   // first row not drawn
  uint16_t CurrentWindow;  // window position last given to the BIOS
  uint16_t BankShift;      // bank << BankShift = window position
  const uint8_t* FontTable;  // selected font, CharHeight bytes a glyph
  int16_t CharWidth;       // glyph cell width in pixels (8)
  int16_t CharHeight;      // glyph cell height in pixels (8, 14 or 16)
  int32_t ColorKey;        // native key pixel of PutImage; negative = none
  uint8_t PixelShift;      // column << PixelShift (+ column at 24 bits)
  uint16_t BytesPerPixel;  // 1, 2, 3 or 4 (SetPixelType)
  int32_t TextForeground;  // native colours of the text being drawn
  int32_t TextBackground;  // its background (negative: transparent)
};

static_assert(offsetof(GraphicsStateRecord, ModeInfoBlock) == 256, "layout");
static_assert(offsetof(GraphicsStateRecord, WinGranularity) == 256 + 4, "layout");
static_assert(offsetof(GraphicsStateRecord, BytesPerScanLine) == 256 + 16, "layout");
static_assert(offsetof(GraphicsStateRecord, XResolution) == 256 + 18, "layout");
static_assert(offsetof(GraphicsStateRecord, YResolution) == 256 + 20, "layout");
static_assert(offsetof(GraphicsStateRecord, BitsPerPixel) == 256 + 25, "layout");
static_assert(offsetof(GraphicsStateRecord, MemoryModel) == 256 + 27, "layout");
static_assert(offsetof(GraphicsStateRecord, BlueMaskSize) == 256 + 35, "layout");
static_assert(offsetof(GraphicsStateRecord, PhysBasePtr) == 256 + 40, "layout");
static_assert(offsetof(GraphicsStateRecord, ClipLeft) == 512, "layout");

// The library's one graphics state (see the file header).
extern GraphicsStateRecord GraphicsState;

// Puts the whole library back as it is at program start: GraphicsState as
// initialised (no mode, no clip window, no font, no key), the font copy
// blank and the text drawing's cached colours forgotten. Programs never need
// it; it lets one process start the library over, as its tests do.
void ResetRaster();

// Font kinds of SelectRomFont.
///@{
constexpr uint16_t RomFont8x8 = 0;
constexpr uint16_t RomFont8x16 = 1;
constexpr uint16_t RomFont8x14 = 2;
///@}

// Pixel type codes 0-4 = 8, 15, 16, 32, 24 bits; the low byte counts, any
// other code, and the code of a format not built (svga/pixel_formats.h),
// changes nothing.
void SetPixelType(uint16_t code);

// Clamps negative values to 0, left/right above XResolution to XResolution,
// top/bottom above YResolution to YResolution - 1, then orders each pair.
void SetClipWindow(int16_t left, int16_t top, int16_t right, int16_t bottom);

// GraphicsState.BytesPerScanLine: the bytes from one row of pixels in video
// memory to the next.
uint16_t GetBytesPerScanLine();

// log2(64 / granularity) for 64, 32, ... 1 KB; any other granularity gives 0
// (the window is treated as 64 KB) so that the computation always ends.
uint16_t ComputeBankShift(uint16_t granularityKB);

// Makes 64 KB bank `bank` of video memory visible in the window.
void SetBank(uint16_t bank);

// Colour value -> native pixel of the current mode (see the file header).
uint32_t ToNativePixel(int32_t color);

// GraphicsState.BytesPerPixel, a constant where only one pixel size is
// built: every test of the size then folds away with the paths of the
// other sizes.
inline uint16_t PixelBytes() {
  return OnlyPixelSize != 0 ? OnlyPixelSize : GraphicsState.BytesPerPixel;
}

// Whether the current pixels are `bytes` bytes; false, at compile time, for
// a size no format built has.
inline bool PixelBytesAre(uint16_t bytes) {
  return PixelSizeBuilt(bytes) && PixelBytes() == bytes;
}

// Whether the current mode has `bits` bits per pixel; false, at compile
// time, for a depth not built.
inline bool PixelDepthIs(int16_t bits) {
  return PixelDepthBuilt(bits) && GraphicsState.BitsPerPixel == bits;
}

// Byte address of pixel (x, y) in video memory: bank in the high word,
// window offset in the low word. For coordinates inside the clip window.
inline uint32_t PixelAddress(int16_t x, int16_t y) {
  uint16_t column = static_cast<uint16_t>(static_cast<uint16_t>(x)
                                          << GraphicsState.PixelShift);
  if (PixelDepthIs(24))
    column = static_cast<uint16_t>(column + static_cast<uint16_t>(x));
  return static_cast<uint32_t>(static_cast<uint16_t>(y)) *
             GraphicsState.BytesPerScanLine +
         column;
}

// Row y from x1 to x2 (either order, both included), clipped.
void DrawSpan(int16_t y, int16_t x1, int16_t x2, int32_t color);

// Rectangle with opposite corners (x1, y1), (x2, y2), both included, clipped.
void FillRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t color);

// Kind 0: 8 x 8, 1: 8 x 16, 2: 8 x 14; any other kind changes nothing.
void SelectRomFont(uint16_t kind);

// NUL-terminated text with the top-left of its first cell at (x, y); every
// byte before the NUL is drawn as its glyph (no line breaks). Colour -1 is
// transparent (at 8, 24 and 32 bits any negative colour is).
void DrawText(int16_t x, int16_t y, const char* text, int32_t foreground,
              int32_t background);

// The pixels of DrawText, drawn band by band down the text: each band the
// rows whose visible part lies in one bank of video memory, a row that a
// bank's end cuts a band of its own. The window moves are those of DrawText
// called for each band in turn under the clip window narrowed to its rows
// (equally, for each row in turn): a text over a bank boundary moves the
// window once, where DrawText's cell order moves it twice for every cell.
// For texts drawn in rows down the screen (a text view's lines).
void DrawTextInBands(int16_t x, int16_t y, const char* text, int32_t foreground,
                     int32_t background);
