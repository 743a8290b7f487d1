// What one pass of the demo costs against the cheapest possible frame: a
// memset of 800 x 600 x 4 bytes in host memory. Each benchmark also reports
// its time as a multiple of that memset ("x_memset").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/frame_memset.h"
#include "gui/demo/demo.h"
#include "gui/elements.h"
#include "mouse/mouse.h"
#include "pc/emu/machine.h"

namespace {

using bench_frame::FrameBytes;
using bench_frame::MemsetSecondsPerFrame;

// The program as the front-end starts it, run until its first full paint is
// done, so that the idle pass below finds nothing marked.
void StartDemoOnce() {
  static bool started = false;
  if (started) return;
  emu::SetConsoleEcho(false);
  emu::ResetMachine();
  DemoStartUp();
  for (int i = 0; i < 3; ++i) DemoPass();
  started = true;
}

// Runs body once per iteration and returns the seconds one iteration took.
template <typename Body>
double TimeIterations(benchmark::State& state, Body body) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const std::chrono::duration<double> elapsed =
      std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<double>(state.iterations());
}

template <typename Body>
void TimeAgainstMemset(benchmark::State& state, Body body) {
  const double perIteration = TimeIterations(state, body);
  state.counters["x_memset"] = perIteration / MemsetSecondsPerFrame();
}

void BM_FrameMemset(benchmark::State& state) {
  std::vector<uint8_t> frame(FrameBytes);
  int fill = 0;
  // Its own x_memset (about 1) too: every run of a program must report the
  // same counters once repetitions are interleaved.
  TimeAgainstMemset(state, [&] {
    std::memset(frame.data(), ++fill & 0xFF, frame.size());
    benchmark::ClobberMemory();
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(FrameBytes));
}
BENCHMARK(BM_FrameMemset);

// Nothing marked: the monitor panel is most of the work.
void BM_DemoIdlePass(benchmark::State& state) {
  StartDemoOnce();
  TimeAgainstMemset(state, [] { DemoPass(); });
}
BENCHMARK(BM_DemoIdlePass);

// Every element painted again, as after a window action; the cursor is
// hidden around the drawing as in the main loop.
void BM_DemoFullRepaint(benchmark::State& state) {
  StartDemoOnce();
  TimeAgainstMemset(state, [] {
    HideCursor();
    MarkForRedraw(DesktopId);
    DrawAll();
    ShowCursor();
  });
}
BENCHMARK(BM_DemoFullRepaint);

}  // namespace
