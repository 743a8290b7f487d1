// Shared set-up of the rendering tests: a fresh emulated PC in 800 x 600 at
// 32 bits per pixel, a fresh toolkit, and access to the pixels on screen.
#pragma once

#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "gui/elements.h"
#include "gui/render.h"
#include "mouse/mouse.h"
#include "pc/emu/machine.h"
#include "pc/platform.h"
#include "svga/raster.h"
#include "vesa/vesa.h"
#include "xms/xms.h"

namespace render_test {

// The toolkit's colours at start-up, which every test here draws with.
constexpr int32_t Light = DefaultColorLight;
constexpr int32_t Face = DefaultColorFace;
constexpr int32_t Shadow = DefaultColorShadow;
constexpr int32_t Title = DefaultColorTitle;
constexpr int32_t Black = 0x000000;

// A fresh machine and 800 x 600 x 32. The core's modules keep what they
// learnt of the previous machine in globals; they start over with it, as in
// a newly loaded program.
inline void ResetScreen(const emu::MachineConfig& config = emu::MachineConfig()) {
  emu::SetInputHook(nullptr);
  emu::ResetMachine(config);
  ResetRaster();
  ResetMouse();
  ResetXms();
  ResetVesa();
  ResetElements();
  SetMode800x600(32);
  SetClipWindow(0, 0, 800, 600);
}

// The colour value at (x, y) of the 32-bit screen.
inline int32_t Pixel(int x, int y) {
  const emu::VideoModeView mode = emu::CurrentVideoMode();
  const uint8_t* p = emu::VideoMemory() + uint32_t(y) * mode.bytesPerScanLine + 4u * uint32_t(x);
  return int32_t(p[0] | (p[1] << 8) | (p[2] << 16));
}

// The visible screen, row after row.
inline std::vector<int32_t> Snapshot() {
  const uint16_t pitch = emu::CurrentVideoMode().bytesPerScanLine;
  const uint8_t* memory = emu::VideoMemory();
  std::vector<int32_t> pixels;
  pixels.reserve(800 * 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const uint8_t* p = memory + uint32_t(y) * pitch + 4u * uint32_t(x);
      pixels.push_back(int32_t(p[0] | (p[1] << 8) | (p[2] << 16)));
    }
  return pixels;
}

// Number of pixels that differ between two snapshots, and the first one.
inline ::testing::AssertionResult SameScreen(const std::vector<int32_t>& expected,
                                             const std::vector<int32_t>& actual) {
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < expected.size(); ++i)
    if (expected[i] != actual[i] && differing++ == 0) first = i;
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differing << " pixels differ, first at (" << first % 800 << ", " << first / 800
         << "): expected 0x" << std::hex << expected[first] << ", found 0x" << actual[first];
}

// A record registered directly, with the creation defaults of its kind.
inline int16_t Register(Element& e, int16_t kind, int16_t left, int16_t top, int16_t width,
                        int16_t height, const char* caption = "") {
  memset(&e, 0, sizeof e);
  RegisterElement(&e);
  e.Kind = kind;
  e.Visible = 1;
  e.Shown = 1;
  e.Parent = kind == KindForm ? DesktopId : 0;
  e.Left = e.AbsLeft = left;
  e.Top = e.AbsTop = top;
  e.Width = width;
  e.Height = height;
  e.BackColor = Face;
  bool raised = kind == KindForm || kind == KindButton;
  e.TopLeftColor = raised ? Light : Shadow;
  e.BottomRightColor = raised ? Shadow : Light;
  SetCaption(e.Id, caption);
  return e.Id;
}

}  // namespace render_test
