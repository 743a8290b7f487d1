// The workloads every library draws, made once from a fixed seed so that
// each library draws exactly the same shapes. Corners are inclusive.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace rasterbench {

constexpr int Width = 800, Height = 600;
constexpr size_t FrameBytes = size_t(Width) * Height * 4;

struct Rect { int x1, y1, x2, y2; uint32_t color; };
struct Line { int x1, y1, x2, y2; uint32_t color; };
struct Disc { int cx, cy, r; uint32_t color; };
struct Text { int x, y; std::string text; };
struct Spot { int x, y; };

const std::vector<Rect>& MixedRects();    // 10,000 rectangles, 1-200 pixels a side
const std::vector<Line>& Lines();         // 10,000 lines anywhere on the screen
const std::vector<Disc>& Discs();         // radius 3 to 50, wholly on the screen
const std::vector<Text>& Texts();         // 100 strings of 60 characters
const std::vector<Spot>& BlitSpots();     // 1,000 places for a 16 x 16 image
// 16 x 16 pixels 0x00RRGGBB; every third one is the key colour given.
std::vector<uint32_t> ImagePixels(uint32_t key);

uint64_t PixelsOf(const std::vector<Rect>& rects);
uint64_t PixelsOf(const std::vector<Line>& lines);  // major axis + 1 each
uint64_t PixelsOf(const std::vector<Disc>& discs);  // (2r + 1)^2 * pi / 4, rounded

}  // namespace rasterbench

namespace benchmark { class State; }

namespace rasterbench {

// One function per workload and library; raster_bench.cpp registers them
// workload by workload.
#define RASTER_WORKLOAD(name) void name(benchmark::State& state)
RASTER_WORKLOAD(FillRect_FullScreen_Svga);
RASTER_WORKLOAD(FillRect_FullScreen_Pixman);
RASTER_WORKLOAD(FillRect_FullScreen_Allegro);
RASTER_WORKLOAD(FillRect_Mixed10000_Svga);
RASTER_WORKLOAD(FillRect_Mixed10000_Pixman);
RASTER_WORKLOAD(FillRect_Mixed10000_Allegro);
RASTER_WORKLOAD(DrawText_60Chars_Svga);
RASTER_WORKLOAD(DrawText_60Chars_Allegro);
RASTER_WORKLOAD(DrawLine_10000_Svga);
RASTER_WORKLOAD(DrawLine_10000_Allegro);
RASTER_WORKLOAD(FillCircle_R3to50_Svga);
RASTER_WORKLOAD(FillCircle_R3to50_Allegro);
RASTER_WORKLOAD(PutImage_16x16_Svga);
RASTER_WORKLOAD(PutImage_16x16_Pixman);
RASTER_WORKLOAD(PutImage_16x16_Allegro);
RASTER_WORKLOAD(PutImage_16x16_Keyed_Svga);
RASTER_WORKLOAD(PutImage_16x16_Keyed_Allegro);
RASTER_WORKLOAD(GetImage_16x16_Svga);
RASTER_WORKLOAD(GetImage_16x16_Pixman);
RASTER_WORKLOAD(GetImage_16x16_Allegro);
#undef RASTER_WORKLOAD

}  // namespace rasterbench
