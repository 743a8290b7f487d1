// Allegro 4 drawing the same workloads into an 800 x 600 x 32 memory bitmap
// (no graphics driver: SYSTEM_NONE).
#include <benchmark/benchmark.h>

#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>

#include <string.h>

#include <vector>

#include "bench/raster/workloads.h"

namespace rasterbench {

namespace {

BITMAP* Frame() {
  static BITMAP* frame = nullptr;
  if (!frame) {
    install_allegro(SYSTEM_NONE, &errno, nullptr);
    set_color_depth(32);
    frame = create_bitmap_ex(32, Width, Height);
    clear_to_color(frame, 0);
  }
  return frame;
}

void Report(benchmark::State& state, uint64_t pixels, bool asItems = false) {
  if (asItems)
    state.SetItemsProcessed(int64_t(state.iterations() * pixels));
  else
    state.SetBytesProcessed(int64_t(state.iterations() * pixels * 4));
}

BITMAP* Image(uint32_t key) {
  BITMAP* image = create_bitmap_ex(32, 16, 16);
  const std::vector<uint32_t> pixels = ImagePixels(key);
  for (int y = 0; y < 16; ++y) memcpy(image->line[y], &pixels[y * 16], 64);
  return image;
}

}  // namespace

void FillRect_FullScreen_Allegro(benchmark::State& state) {
  BITMAP* f = Frame();
  int color = 0x102030;
  for (auto _ : state) {
    rectfill(f, 0, 0, Width - 1, Height - 1, color++ & 0xFFFFFF);
    benchmark::ClobberMemory();
  }
  Report(state, uint64_t(Width) * Height);
}

void FillRect_Mixed10000_Allegro(benchmark::State& state) {
  BITMAP* f = Frame();
  const auto& rects = MixedRects();
  for (auto _ : state) {
    for (const Rect& r : rects) rectfill(f, r.x1, r.y1, r.x2, r.y2, int(r.color));
    benchmark::ClobberMemory();
  }
  Report(state, PixelsOf(rects));
}

void DrawText_60Chars_Allegro(benchmark::State& state) {
  BITMAP* f = Frame();
  const auto& texts = Texts();
  for (auto _ : state) {
    for (const Text& t : texts) textout_ex(f, font, t.text.c_str(), t.x, t.y, 0xFFFFFF, 0x000080);
    benchmark::ClobberMemory();
  }
  // The built-in font's cells: 8 pixels wide, text_height() rows.
  Report(state, uint64_t(texts.size()) * 60 * 8 * text_height(font), true);
}

void DrawLine_10000_Allegro(benchmark::State& state) {
  BITMAP* f = Frame();
  const auto& lines = Lines();
  for (auto _ : state) {
    for (const Line& l : lines) line(f, l.x1, l.y1, l.x2, l.y2, int(l.color));
    benchmark::ClobberMemory();
  }
  Report(state, PixelsOf(lines), true);
}

void FillCircle_R3to50_Allegro(benchmark::State& state) {
  BITMAP* f = Frame();
  const auto& discs = Discs();
  for (auto _ : state) {
    for (const Disc& d : discs) circlefill(f, d.cx, d.cy, d.r, int(d.color));
    benchmark::ClobberMemory();
  }
  Report(state, PixelsOf(discs), true);
}

// 16 x 16 blits of an image whose pixels include `key` at every third,
// drawn with `Draw` (blit or masked_blit, which share their arguments; a
// template argument, so the call stays as direct as a written one).
typedef void (*BlitFunction)(BITMAP*, BITMAP*, int, int, int, int, int, int);
template <BlitFunction Draw>
static void PutImages(benchmark::State& state, uint32_t key) {
  BITMAP* f = Frame();
  BITMAP* image = Image(key);
  const auto& spots = BlitSpots();
  for (auto _ : state) {
    for (const Spot& s : spots) Draw(image, f, 0, 0, s.x, s.y, 16, 16);
    benchmark::ClobberMemory();
  }
  destroy_bitmap(image);
  Report(state, uint64_t(spots.size()) * 256);
}

void PutImage_16x16_Allegro(benchmark::State& state) { PutImages<blit>(state, 0xFF); }

void PutImage_16x16_Keyed_Allegro(benchmark::State& state) {
  // The same share of keyed pixels as the system's keyed blit.
  PutImages<masked_blit>(state, uint32_t(bitmap_mask_color(Frame())));
}

void GetImage_16x16_Allegro(benchmark::State& state) {
  BITMAP* f = Frame();
  BITMAP* image = create_bitmap_ex(32, 16, 16);
  const auto& spots = BlitSpots();
  for (auto _ : state) {
    for (const Spot& s : spots) blit(f, image, s.x, s.y, 0, 0, 16, 16);
    benchmark::DoNotOptimize(image->line[0]);
    benchmark::ClobberMemory();
  }
  destroy_bitmap(image);
  Report(state, uint64_t(spots.size()) * 256);
}

}  // namespace rasterbench
