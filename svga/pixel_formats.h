// The pixel formats whose drawing paths the raster library is built with.
//
// SVGAWIN_PIXEL_TYPES is a mask over the pixel type codes of SetPixelType:
// bit 0 = 8 bits, bit 1 = 15, bit 2 = 16, bit 3 = 32, bit 4 = 24. The CMake
// option SVGAWIN_PIXEL_FORMATS ("8;15;16;24;32" by default) sets it for the
// DOS programs, whose code segment holds 64 KB: a program that draws at 32
// bits alone leaves the paths of the other sizes out. Without the
// definition every format is built (the host library always is).
//
// A format left out behaves as one the library does not know: SetPixelType
// with its code changes nothing, and the mode search (vesa/) finds no mode
// of its depth ("VESA: Mode not found"), so nothing is ever drawn in it.
// GraphicsState starts with the pixel size of the first format built, so
// that it always names a size the drawing code serves.
#pragma once

#include <stdint.h>

#ifndef SVGAWIN_PIXEL_TYPES
#define SVGAWIN_PIXEL_TYPES 0x1F
#endif

constexpr uint16_t BuiltPixelTypes = SVGAWIN_PIXEL_TYPES;
static_assert(BuiltPixelTypes != 0 && (BuiltPixelTypes & ~0x1F) == 0,
              "SVGAWIN_PIXEL_TYPES: a mask of the type codes 0-4, at least one");

constexpr bool PixelTypeBuilt(uint16_t code) {
  return code < 5 && ((BuiltPixelTypes >> code) & 1) != 0;
}

// Type code of a depth (8, 15, 16, 32, 24 bits), or 5 for any other.
constexpr uint16_t PixelTypeOfDepth(int16_t bits) {
  return bits == 8 ? 0 : bits == 15 ? 1 : bits == 16 ? 2 : bits == 32 ? 3 : bits == 24 ? 4 : 5;
}
constexpr bool PixelDepthBuilt(int16_t bits) { return PixelTypeBuilt(PixelTypeOfDepth(bits)); }

// Whether some format built has pixels of `bytes` bytes.
constexpr bool PixelSizeBuilt(uint16_t bytes) {
  return bytes == 1   ? PixelTypeBuilt(0)
         : bytes == 2 ? PixelTypeBuilt(1) || PixelTypeBuilt(2)
         : bytes == 3 ? PixelTypeBuilt(4)
         : bytes == 4 ? PixelTypeBuilt(3)
                      : false;
}

// The pixel size when only one is built, else 0.
constexpr uint16_t OnlyPixelSize =
    PixelSizeBuilt(1) + PixelSizeBuilt(2) + PixelSizeBuilt(3) + PixelSizeBuilt(4) != 1 ? 0
    : PixelSizeBuilt(1)                                                                ? 1
    : PixelSizeBuilt(2)                                                                ? 2
    : PixelSizeBuilt(3)                                                                ? 3
                                                                                       : 4;
