// The emulated screen as 24-bit RGB, in memory (writing it to a file is
// frontend/png_file.h).
//
// Contract.
// - ConvertScreen turns the frame buffer of a graphics mode into width x
//   height RGB triples: 8-bit modes through the palette, direct-colour modes
//   (15, 16, 24, 32 bits) by their mask sizes and positions, each component
//   widened to 8 bits by repeating its top bits (so 31 of 5 bits is 255).
//   Planar and text modes, and geometry the buffer cannot hold, are refused
//   with a message.
// - CaptureScreen is ConvertScreen of the emulated PC's current screen.
// - ScreenChangedSince tells a live front-end whether the emulated screen
//   differs from the one it last showed (its mode or any byte of the
//   frame), and keeps the new one as the one shown.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "pc/emu/machine.h"

namespace frontend {

struct RgbImage {
  uint16_t width = 0, height = 0;
  std::vector<uint8_t> pixels;  // rows top to bottom, r g b per pixel
};

bool ConvertScreen(const emu::VideoModeView& mode, const uint8_t* memory, uint32_t memorySize,
                   const uint8_t* palette, RgbImage* image, std::string* error);
// The current screen of the emulated PC.
bool CaptureScreen(RgbImage* image, std::string* error);

// The screen a live front-end last showed: its mode and its video memory.
struct ShownScreen {
  std::vector<uint8_t> frame;
  uint16_t mode = 0xFFFF;  // none yet
};
// True when `mode` and video memory differ from `shown` (always with
// `force`); `shown` then holds them.
bool ScreenChangedSince(ShownScreen* shown, const emu::VideoModeView& mode, bool force);

}  // namespace frontend
