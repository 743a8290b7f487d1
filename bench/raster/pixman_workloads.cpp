// pixman drawing the same workloads into an 800 x 600 x32 frame of its own.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <vector>

#include "bench/raster/workloads.h"

namespace rasterbench {

namespace {

struct Frame {
  std::vector<uint32_t> bits = std::vector<uint32_t>(size_t(Width) * Height);
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_x8r8g8b8, Width, Height, bits.data(), Width * 4);
};

Frame& TheFrame() {
  static Frame frame;
  return frame;
}

void Report(benchmark::State& state, uint64_t pixels) {
  state.SetBytesProcessed(int64_t(state.iterations() * pixels * 4));
}

}  // namespace

void FillRect_FullScreen_Pixman(benchmark::State& state) {
  Frame& f = TheFrame();
  uint32_t color = 0x102030;
  for (auto _ : state) {
    pixman_fill(f.bits.data(), Width, 32, 0, 0, Width, Height, color++ & 0xFFFFFF);
    benchmark::ClobberMemory();
  }
  Report(state, uint64_t(Width) * Height);
}

void FillRect_Mixed10000_Pixman(benchmark::State& state) {
  Frame& f = TheFrame();
  const auto& rects = MixedRects();
  for (auto _ : state) {
    for (const Rect& r : rects)
      pixman_fill(f.bits.data(), Width, 32, r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1, r.color);
    benchmark::ClobberMemory();
  }
  Report(state, PixelsOf(rects));
}

void PutImage_16x16_Pixman(benchmark::State& state) {
  Frame& f = TheFrame();
  std::vector<uint32_t> pixels = ImagePixels(0xFF);
  pixman_image_t* source = pixman_image_create_bits(PIXMAN_x8r8g8b8, 16, 16, pixels.data(), 64);
  const auto& spots = BlitSpots();
  for (auto _ : state) {
    for (const Spot& s : spots)
      pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, f.image, 0, 0, 0, 0, s.x, s.y, 16, 16);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(source);
  Report(state, uint64_t(spots.size()) * 256);
}

void GetImage_16x16_Pixman(benchmark::State& state) {
  Frame& f = TheFrame();
  std::vector<uint32_t> pixels(256);
  pixman_image_t* target = pixman_image_create_bits(PIXMAN_x8r8g8b8, 16, 16, pixels.data(), 64);
  const auto& spots = BlitSpots();
  for (auto _ : state) {
    for (const Spot& s : spots)
      pixman_image_composite32(PIXMAN_OP_SRC, f.image, nullptr, target, s.x, s.y, 0, 0, 0, 0, 16, 16);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  pixman_image_unref(target);
  Report(state, uint64_t(spots.size()) * 256);
}

}  // namespace rasterbench
