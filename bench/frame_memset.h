// The yardstick of the pass benchmarks: one memset of an 800 x 600 frame
// of 32-bit pixels, timed right after a benchmark's own loop so that the
// ratio compares two measurements taken moments apart (the benchmarks may
// run in any order, interleaved).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench_frame {

constexpr size_t FrameBytes = 800u * 600u * 4u;

inline double MemsetSecondsPerFrame() {
  static std::vector<uint8_t> frame(FrameBytes);
  static int fill = 0;
  constexpr int Frames = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < Frames; ++i) {
    std::memset(frame.data(), ++fill & 0xFF, frame.size());
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / Frames;
}

}  // namespace bench_frame
