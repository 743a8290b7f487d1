// The screens the raster suites draw on, shared by the primitive tests
// (tests/svga, 800 x 600) and the seeded random operations
// (tests/reliability, 640 x 480): every depth the primitives serve with its
// mode number at both sizes, the adapter's two window granularities, and
// the mode set they all start from.
#pragma once

#include <stdint.h>

#include "pc/emu/machine.h"
#include "pc/platform.h"
#include "svga/raster.h"

namespace svgatest {

struct ScreenFormat {
  uint8_t bits;
  uint16_t mode800;  // 800 x 600
  uint16_t mode640;  // 640 x 480
  const char* name;
};
inline constexpr ScreenFormat ScreenFormats[5] = {
    {8, 0x103, 0x101, "8bit"},    {15, 0x113, 0x110, "15bit"}, {16, 0x114, 0x111, "16bit"},
    {24, 0x1B4, 0x1B3, "24bit"},  {32, 0x115, 0x112, "32bit"},
};
// The format of that depth, or null.
inline const ScreenFormat* FindScreenFormat(int bits) {
  for (const ScreenFormat& f : ScreenFormats)
    if (f.bits == bits) return &f;
  return nullptr;
}

struct Granularity {
  emu::AdapterProfile profile;
  const char* name;
};
inline constexpr Granularity Granularities[2] = {
    {emu::AdapterProfile::Default, "64KB"},
    {emu::AdapterProfile::Gran4k, "4KB"},
};

// What a mode set leaves behind, without the mode search of vesa/ (the
// suites exercise the primitives, not the search): the library as at
// program start, the graphics state filled from the BIOS for `mode`, the
// mode set, the bank shift, a whole-screen clip window, the 8 x 16 font and
// no key. For a machine just reset.
inline void SetModeDirectly(uint16_t mode) {
  ResetRaster();
  BiosVbeModeInfo(mode, GraphicsState.ModeInfoBlock);
  switch (GraphicsState.BitsPerPixel) {
    case 8: SetPixelType(0); break;
    case 15: SetPixelType(1); break;
    case 16: SetPixelType(2); break;
    case 32: SetPixelType(3); break;
    default: SetPixelType(4); break;
  }
  BiosVbeSetMode(mode);
  GraphicsState.CurrentWindow = 0;  // where a mode set leaves the window
  GraphicsState.BankShift = ComputeBankShift(GraphicsState.WinGranularity);
  SetClipWindow(0, 0, int16_t(GraphicsState.XResolution), int16_t(GraphicsState.YResolution));
  SelectRomFont(RomFont8x16);
}

}  // namespace svgatest
