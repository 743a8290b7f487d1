// What one step of a list box scrolled by the held Down arrow costs (a
// keystroke, then the main loop's pass, which scrolls the list by one row
// and repaints it) against a memset of one 800 x 600 x 4 frame, at 800 x
// 600 x 32 through the 64 KB window; the scene is PASSLIST.EXE's
// (list_scene.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/frame_memset.h"
#include "bench/list/list_scene.h"
#include "gui/program.h"
#include "mouse/mouse.h"
#include "pc/emu/machine.h"

namespace {

using bench_frame::FrameBytes;
using bench_frame::MemsetSecondsPerFrame;

// The scene made once, its first passes done: every step after scrolls.
void StartOnce() {
  static bool started = false;
  if (started) return;
  emu::SetConsoleEcho(false);
  emu::ResetMachine();
  StartScreen(800, 600, 32);
  ResetMouse();
  list_scene::Create();
  ShowCursor();
  RunPass(&list_scene::Input);
  list_scene::Focus();
  for (int i = 0; i < 12; ++i) {
    emu::InjectKey(0x5000);
    RunPass(&list_scene::Input);
  }
  started = true;
}

// The next row selected, as Down selects it, and the repaint as the main
// loop's pass makes it (DrawWhatIsDue: the cursor hidden around it only
// where the drawing may meet it): the list scrolls by one row. Back to the
// top before the end of the rows, so that every step scrolls.
void Step() {
  int16_t next = int16_t(list_scene::List.Value + 1);
  if (next >= 9990) next = 9;
  SetListSelection(list_scene::List.Id, next);
  DrawWhatIsDue();
}

// The same step as the user makes it: a Down keystroke, then RunPass.
void KeyStep() {
  if (list_scene::List.Value >= 9990) SetListSelection(list_scene::List.Id, 9);
  emu::InjectKey(0x5000);
  RunPass(&list_scene::Input);
}

void BM_ListScrollStep(benchmark::State& state) {
  StartOnce();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) Step();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const double perStep = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["x_memset"] = perStep / MemsetSecondsPerFrame();
}
BENCHMARK(BM_ListScrollStep);

void BM_ListKeyPass(benchmark::State& state) {
  StartOnce();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) KeyStep();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const double perStep = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["x_memset"] = perStep / MemsetSecondsPerFrame();
}
BENCHMARK(BM_ListKeyPass);

void BM_ListFrameMemset(benchmark::State& state) {
  std::vector<uint8_t> frame(FrameBytes);
  int fill = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::memset(frame.data(), ++fill & 0xFF, frame.size());
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  state.counters["x_memset"] =
      elapsed.count() / static_cast<double>(state.iterations()) / MemsetSecondsPerFrame();
}
BENCHMARK(BM_ListFrameMemset);

}  // namespace
