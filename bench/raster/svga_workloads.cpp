// The system's primitives on the emulated adapter at 800 x 600 x 32, set
// through the system's own mode set, drawing through the 64 KB window.
#include <benchmark/benchmark.h>

#include <string.h>

#include "bench/raster/workloads.h"
#include "pc/emu/machine.h"
#include "svga/raster.h"
#include "svga/shapes.h"
#include "vesa/vesa.h"

namespace rasterbench {

namespace {

void Screen() {
  static bool ready = false;
  if (ready) return;
  emu::SetConsoleEcho(false);
  emu::ResetMachine();
  SetMode800x600(32);
  ready = true;
}

void Report(benchmark::State& state, uint64_t pixelsPerIteration, bool asItems = false) {
  if (asItems)
    state.SetItemsProcessed(int64_t(state.iterations() * pixelsPerIteration));
  else
    state.SetBytesProcessed(int64_t(state.iterations() * pixelsPerIteration * 4));
}

}  // namespace

void FillRect_FullScreen_Svga(benchmark::State& state) {
  Screen();
  int32_t color = 0x102030;
  for (auto _ : state) {
    FillRect(0, 0, Width - 1, Height - 1, color++ & 0xFFFFFF);
    benchmark::ClobberMemory();
  }
  Report(state, uint64_t(Width) * Height);
}

void FillRect_Mixed10000_Svga(benchmark::State& state) {
  Screen();
  const auto& rects = MixedRects();
  for (auto _ : state) {
    for (const Rect& r : rects)
      FillRect(int16_t(r.x1), int16_t(r.y1), int16_t(r.x2), int16_t(r.y2), int32_t(r.color));
    benchmark::ClobberMemory();
  }
  Report(state, PixelsOf(rects));
}

void DrawText_60Chars_Svga(benchmark::State& state) {
  Screen();
  const auto& texts = Texts();
  for (auto _ : state) {
    for (const Text& t : texts) DrawText(int16_t(t.x), int16_t(t.y), t.text.c_str(), 0xFFFFFF, 0x000080);
    benchmark::ClobberMemory();
  }
  Report(state, uint64_t(texts.size()) * 60 * GraphicsState.CharWidth * GraphicsState.CharHeight, true);
}

void DrawLine_10000_Svga(benchmark::State& state) {
  Screen();
  const auto& lines = Lines();
  for (auto _ : state) {
    for (const Line& l : lines)
      DrawLine(int16_t(l.x1), int16_t(l.y1), int16_t(l.x2), int16_t(l.y2), int32_t(l.color), 0xFFFF);
    benchmark::ClobberMemory();
  }
  Report(state, PixelsOf(lines), true);
}

void FillCircle_R3to50_Svga(benchmark::State& state) {
  Screen();
  const auto& discs = Discs();
  for (auto _ : state) {
    for (const Disc& d : discs) FillCircle(int16_t(d.cx), int16_t(d.cy), int16_t(d.r), int32_t(d.color));
    benchmark::ClobberMemory();
  }
  Report(state, PixelsOf(discs), true);
}

static std::vector<uint8_t> ImageBuffer(uint32_t key) {
  const std::vector<uint32_t> pixels = ImagePixels(key);
  std::vector<uint8_t> image(ImageSize(16, 16));
  image[0] = 15;
  image[2] = 15;
  memcpy(image.data() + 4, pixels.data(), 1024);
  return image;
}

static void PutImages(benchmark::State& state, int32_t key) {
  Screen();
  const std::vector<uint8_t> image = ImageBuffer(0xFF);
  const auto& spots = BlitSpots();
  GraphicsState.ColorKey = key;
  for (auto _ : state) {
    for (const Spot& s : spots) PutImage(int16_t(s.x), int16_t(s.y), image.data());
    benchmark::ClobberMemory();
  }
  GraphicsState.ColorKey = -1;
  Report(state, uint64_t(spots.size()) * 256);
}

void PutImage_16x16_Svga(benchmark::State& state) { PutImages(state, -1); }
void PutImage_16x16_Keyed_Svga(benchmark::State& state) { PutImages(state, 0xFF); }

void GetImage_16x16_Svga(benchmark::State& state) {
  Screen();
  std::vector<uint8_t> image(ImageSize(16, 16));
  const auto& spots = BlitSpots();
  for (auto _ : state) {
    for (const Spot& s : spots)
      GetImage(int16_t(s.x), int16_t(s.y), int16_t(s.x + 15), int16_t(s.y + 15), image.data());
    benchmark::DoNotOptimize(image.data());
    benchmark::ClobberMemory();
  }
  Report(state, uint64_t(spots.size()) * 256);
}

}  // namespace rasterbench
