// Workload data and the memset of one frame (the physical limit).
//
// The report's header names the CPU and the paths the video window's fills
// and copies take on it (host_paths), and the frame's size (frame_bytes).
//
// Every benchmark reports bytes_per_second (4 bytes a pixel) or, for text,
// lines and discs, pixels in items_per_second, so the ratios of the targets
// come from one run:
//   FillRect_FullScreen_Svga / Memset_Frame, FillRect_Mixed10000_Svga /
//   ..._Pixman, DrawText_60Chars_Svga / ..._Allegro, DrawLine_10000_Svga /
//   ..._Allegro, FillCircle_R3to50_Svga / ..._Allegro, PutImage_16x16_Svga /
//   ..._Allegro (blit), PutImage_16x16_Keyed_Svga / ..._Allegro (masked_blit).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <string>

#include "bench/raster/workloads.h"
#include "pc/platform.h"

namespace rasterbench {

namespace {
std::mt19937 Generator() { return std::mt19937(20261222); }
int Uniform(std::mt19937& g, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(g);
}
uint32_t Color(std::mt19937& g) { return g() & 0xFFFFFF; }
}  // namespace

const std::vector<Rect>& MixedRects() {
  static const std::vector<Rect> rects = [] {
    std::vector<Rect> r;
    auto g = Generator();
    for (int i = 0; i < 10000; ++i) {
      const int w = Uniform(g, 1, 200), h = Uniform(g, 1, 200);
      const int x = Uniform(g, 0, Width - w), y = Uniform(g, 0, Height - h);
      r.push_back({x, y, x + w - 1, y + h - 1, Color(g)});
    }
    return r;
  }();
  return rects;
}

const std::vector<Line>& Lines() {
  static const std::vector<Line> lines = [] {
    std::vector<Line> l;
    auto g = Generator();
    for (int i = 0; i < 10000; ++i)
      l.push_back({Uniform(g, 0, Width - 1), Uniform(g, 0, Height - 1), Uniform(g, 0, Width - 1),
                   Uniform(g, 0, Height - 1), Color(g)});
    return l;
  }();
  return lines;
}

const std::vector<Disc>& Discs() {
  static const std::vector<Disc> discs = [] {
    std::vector<Disc> d;
    auto g = Generator();
    for (int i = 0; i < 2000; ++i) {
      const int r = 3 + i % 48;
      d.push_back({Uniform(g, r, Width - 1 - r), Uniform(g, r, Height - 1 - r), r, Color(g)});
    }
    return d;
  }();
  return discs;
}

const std::vector<Text>& Texts() {
  static const std::vector<Text> texts = [] {
    std::vector<Text> t;
    auto g = Generator();
    for (int i = 0; i < 100; ++i) {
      std::string s;
      for (int c = 0; c < 60; ++c) s.push_back(char(Uniform(g, 32, 126)));
      t.push_back({Uniform(g, 0, Width - 60 * 8), Uniform(g, 0, Height - 16), s});
    }
    return t;
  }();
  return texts;
}

const std::vector<Spot>& BlitSpots() {
  static const std::vector<Spot> spots = [] {
    std::vector<Spot> s;
    auto g = Generator();
    for (int i = 0; i < 1000; ++i) s.push_back({Uniform(g, 0, Width - 16), Uniform(g, 0, Height - 16)});
    return s;
  }();
  return spots;
}

std::vector<uint32_t> ImagePixels(uint32_t key) {
  std::vector<uint32_t> p(256);
  for (int i = 0; i < 256; ++i) p[i] = i % 3 == 0 ? key : 0x010203u * uint32_t(i + 1) & 0xFFFFFF;
  return p;
}

uint64_t PixelsOf(const std::vector<Rect>& rects) {
  uint64_t n = 0;
  for (const Rect& r : rects) n += uint64_t(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
  return n;
}

uint64_t PixelsOf(const std::vector<Line>& lines) {
  uint64_t n = 0;
  for (const Line& l : lines) n += std::max(abs(l.x2 - l.x1), abs(l.y2 - l.y1)) + 1;
  return n;
}

uint64_t PixelsOf(const std::vector<Disc>& discs) {
  uint64_t n = 0;
  for (const Disc& d : discs) n += uint64_t((2 * d.r + 1) * (2 * d.r + 1) * 0.7853981 + 0.5);
  return n;
}

namespace {

void BM_Memset_Frame(benchmark::State& state) {
  std::vector<uint8_t> frame(FrameBytes);
  int fill = 0;
  for (auto _ : state) {
    memset(frame.data(), ++fill & 0xFF, frame.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FrameBytes));
}

// Registered before the libraries so that it runs first.
#define RASTER_REGISTER(name) benchmark::RegisterBenchmark(#name, name)
const bool registered = [] {
  // The CPU and the fill and copy paths the video window chose for it, in
  // the report's header (scripts/bench.sh prints it above its table).
  benchmark::AddCustomContext("host_paths", HostPathsDescription());
  // The size of the frame every workload draws into, which scripts/bench.sh
  // sets beside the CPU's L2 cache.
  benchmark::AddCustomContext("frame_bytes", std::to_string(FrameBytes));
  benchmark::RegisterBenchmark("Memset_Frame", BM_Memset_Frame);
  RASTER_REGISTER(FillRect_FullScreen_Svga);
  RASTER_REGISTER(FillRect_FullScreen_Pixman);
  RASTER_REGISTER(FillRect_FullScreen_Allegro);
  RASTER_REGISTER(FillRect_Mixed10000_Svga);
  RASTER_REGISTER(FillRect_Mixed10000_Pixman);
  RASTER_REGISTER(FillRect_Mixed10000_Allegro);
  RASTER_REGISTER(DrawText_60Chars_Svga);
  RASTER_REGISTER(DrawText_60Chars_Allegro);
  RASTER_REGISTER(DrawLine_10000_Svga);
  RASTER_REGISTER(DrawLine_10000_Allegro);
  RASTER_REGISTER(FillCircle_R3to50_Svga);
  RASTER_REGISTER(FillCircle_R3to50_Allegro);
  RASTER_REGISTER(PutImage_16x16_Svga);
  RASTER_REGISTER(PutImage_16x16_Pixman);
  RASTER_REGISTER(PutImage_16x16_Allegro);
  RASTER_REGISTER(PutImage_16x16_Keyed_Svga);
  RASTER_REGISTER(PutImage_16x16_Keyed_Allegro);
  RASTER_REGISTER(GetImage_16x16_Svga);
  RASTER_REGISTER(GetImage_16x16_Pixman);
  RASTER_REGISTER(GetImage_16x16_Allegro);
  return true;
}();
#undef RASTER_REGISTER

}  // namespace
}  // namespace rasterbench
