// A screen to draw on: the emulated PC in a given adapter profile and mode,
// the graphics state filled as a mode set fills it, and views of video
// memory and of the window moves the BIOS saw.
#pragma once

#include <stdint.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pc/emu/machine.h"
#include "svga/raster.h"
#include "tests/svga/screen_formats.h"

namespace svgatest {

// Resets the machine and sets `mode` through the platform, filling the
// graphics state (geometry, pixel type, bank shift, whole-screen clip,
// 8 x 16 font, no colour key). Window moves are logged from here on.
void SetTestMode(emu::AdapterProfile profile, uint16_t mode);

// Sets the current mode again without clearing video memory or resetting
// the machine (cheap; for tests that prefill the screen next).
void RestartTestMode();

// Fills all of video memory with bytes from `seed` and points the window at
// bank 0 again; the window log starts empty afterwards.
void PrefillVideoMemory(uint32_t seed);

// Every 4F05h that reached the adapter: (window, position).
using WindowMove = std::pair<uint8_t, uint16_t>;
std::vector<WindowMove>& WindowLog();

std::vector<uint8_t> Snapshot();
// Native pixel at (x, y), read straight from video memory.
uint32_t Pixel(int x, int y);
const uint8_t* PixelBytes(int x, int y);
uint32_t ScreenOffset(int x, int y);
// Pixels of the screen whose bytes differ from `before`.
std::vector<std::pair<int, int>> ChangedPixels(const std::vector<uint8_t>& before);
std::string Describe(const std::vector<std::pair<int, int>>& pixels);

// A colour value whose native form has every byte of the pixel distinct and
// nonzero at the current depth.
int32_t TestColor(uint32_t seed);

// What one drawing left on the current mode set again, its video memory
// prefilled from `seed`: the memory, the window moves and the window
// position the library keeps.
struct DrawnScreen {
  std::vector<uint8_t> Memory;
  std::vector<WindowMove> Moves;
  uint16_t Window;
};
template <typename Draw>
DrawnScreen DrawOnPrefilledScreen(uint32_t seed, Draw draw) {
  RestartTestMode();
  PrefillVideoMemory(seed);
  draw();
  return DrawnScreen{Snapshot(), WindowLog(), GraphicsState.CurrentWindow};
}

// Success when the library's drawing and the reference's left the same
// memory, window moves and window position; else the first difference.
::testing::AssertionResult SameScreens(const DrawnScreen& library, const DrawnScreen& reference);

// The comparison with the per-pixel reference (tests/svga/reference.h):
// draw(false) draws with the library and draw(true) the same with ref::,
// each on the current mode set again with video memory prefilled from
// `seed`; both must leave the same (SameScreens).
template <typename Draw>
::testing::AssertionResult MatchesReference(uint32_t seed, Draw draw) {
  const DrawnScreen library = DrawOnPrefilledScreen(seed, [&] { draw(false); });
  const DrawnScreen reference = DrawOnPrefilledScreen(seed, [&] { draw(true); });
  return SameScreens(library, reference);
}

// Small deterministic generator, the same on every platform.
struct Random {
  uint32_t state;
  uint32_t Next();
  int32_t Between(int32_t low, int32_t high);  // inclusive
};

}  // namespace svgatest

namespace svgatest {
// Runs `body` at every depth of ScreenFormats in 800 x 600 and both
// granularities, with the mode freshly set and a trace naming the screen.
template <typename Body>
void ForEachScreen(Body body) {
  for (const Granularity& g : Granularities)
    for (const ScreenFormat& f : ScreenFormats) {
      SCOPED_TRACE(std::string(f.name) + " " + g.name);
      SetTestMode(g.profile, f.mode800);
      body(f, g);
    }
}
}  // namespace svgatest
