// The out-of-line long fills of pc/host/video_window.h, with AVX stores.
// The file is built for the base instruction set like the rest of the
// program; only these functions carry target("avx"), and the inline paths
// call them only when HostHasAvx says the CPU has it. They belong to the
// platform, beside those paths: the emulated PC behind the window has no
// part in how the host stores pixels.
#include "pc/host/video_window.h"

#if defined(__x86_64__) || defined(__i386__)

// Asked once, at start-up; cpu_init first, since the order of constructors
// across files is not fixed. A fill that runs before this is set takes the
// 16-byte path, which lays down the same bytes.
const bool HostHasAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));

typedef uint32_t HostVector8 __attribute__((vector_size(32)));

// One row of at least 32 bytes: an unaligned store at each end, aligned
// 32-byte stores in between.
__attribute__((target("avx"), always_inline)) static inline void FillRowAvx(
    uint8_t* p, uint32_t word, uint64_t bytes, uint32_t tailWord) {
  uint8_t* const end = p + bytes;
  const HostVector8 head = {word, word, word, word, word, word, word, word};
  __builtin_memcpy(p, &head, 32);
  uint8_t* q = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + 32) & ~uintptr_t(31));
  const uint32_t b = HostPatternAt(word, uintptr_t(q - p));
  const HostVector8 body = {b, b, b, b, b, b, b, b};
  for (; q + 64 <= end; q += 64) {
    __builtin_memcpy(q, &body, 32);
    __builtin_memcpy(q + 32, &body, 32);
  }
  if (q + 32 <= end) __builtin_memcpy(q, &body, 32);
  const uint32_t t = tailWord;
  const HostVector8 tail = {t, t, t, t, t, t, t, t};
  __builtin_memcpy(end - 32, &tail, 32);
}

// 256 to 480 bytes (disc rows, whose lengths change from row to row): a
// fixed set of stores for each size class, so no loop exit to mispredict.
// Between the end stores, `Aligned` aligned stores from the first 32-byte
// boundary up and as many from the last boundary down. Each side stays
// inside the row from 32 * Aligned + 32 bytes on, and the two sides meet
// while the boundaries are at most 64 * Aligned bytes apart, which they are
// up to 64 * Aligned + 32 bytes.
template <uint32_t Aligned>
__attribute__((target("avx"), always_inline)) static inline void FillMidRowAvx(
    uint8_t* p, uint32_t word, uint64_t bytes) {
  uint8_t* const end = p + bytes;
  uint8_t* const up = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + 32) & ~uintptr_t(31));
  uint8_t* const down = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(end) & ~uintptr_t(31));
  const uint32_t t = HostPatternAt(word, uintptr_t(bytes - 32));
  const uint32_t b = HostPatternAt(word, uintptr_t(up - p));  // down - up is a multiple of 32
  const HostVector8 head = {word, word, word, word, word, word, word, word};
  const HostVector8 tail = {t, t, t, t, t, t, t, t};
  const HostVector8 body = {b, b, b, b, b, b, b, b};
  __builtin_memcpy(p, &head, 32);
  __builtin_memcpy(end - 32, &tail, 32);
#pragma GCC unroll 8
  for (uint32_t k = 0; k < Aligned * 32; k += 32) {
    __builtin_memcpy(up + k, &body, 32);
    __builtin_memcpy(down - 32 - k, &body, 32);
  }
}

__attribute__((target("avx"))) void HostFillPatternAvx(uint8_t* p, uint32_t word,
                                                        uint64_t bytes) {
  if (bytes < 256 || bytes > 480)
    FillRowAvx(p, word, bytes, HostPatternAt(word, uintptr_t(bytes - 32)));
  else if (bytes <= 352)
    FillMidRowAvx<5>(p, word, bytes);
  else
    FillMidRowAvx<7>(p, word, bytes);
}

__attribute__((target("avx"))) void HostFillRowsAvx(uint8_t* p, uint32_t word, uint64_t bytes,
                                                     uint32_t rows, uint32_t pitch) {
  const uint32_t tailWord = HostPatternAt(word, uintptr_t(bytes - 32));
  for (; rows != 0; --rows, p += pitch) FillRowAvx(p, word, bytes, tailWord);
}
#else
// Other CPUs (wasm32 for the browser pages) have no AVX: the inline paths
// never call these, as HostHasAvx is false.
const bool HostHasAvx = false;
void HostFillPatternAvx(uint8_t*, uint32_t, uint64_t) {}
void HostFillRowsAvx(uint8_t*, uint32_t, uint64_t, uint32_t, uint32_t) {}
#endif
