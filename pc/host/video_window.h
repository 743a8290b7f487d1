// Host definitions of the video window procedures declared in pc/platform.h,
// over the emulated adapter's window (pc/emu/window.h): emu::VideoWindowBase
// is the video memory that the current window position shows.
//
// What these must reach. Every pixel the raster library draws ends in one of
// these procedures, and the host benchmarks (scripts/bench.sh) hold the
// library to ratios against drawing into plain memory: a full-screen fill
// against a memset of the frame, rectangle fills against pixman, text, lines,
// discs and 16 x 16 blits (plain and keyed) against Allegro, and a demo pass
// against a frame's memset. Those peers store straight into a frame with the
// C library's memset and memcpy or loops of their own; the per-row paths
// here must not lose to them, although every access is also checked against
// the window. Hence: every procedure inline, block stores as wide as the CPU
// takes, a fixed set of stores for each size class of short rows (no loop
// whose exit depends on a row's length), no branch on the pixels, and no call
// per row: the only calls are the vector and string fills chosen for the CPU
// (a whole rectangle per call) and the C library's memset and memcpy for
// blocks they do best.
//
// Every access is bounds-checked against the 64 KB window, as a 386 checks a
// segment limit: an access that would reach offset 65,536 or beyond is
// reported by emu::VideoWindowFault before it happens, never wrapped. The
// check is one compare per call, not per pixel. The adapter keeps 64 KB of
// slack past the end of video memory, so that all of a window at the last
// position stays addressable.
#pragma once

#include <stdint.h>

#include "pc/emu/window.h"

// The sum is taken in 64 bits so that no count, however large, wraps past
// the check (a fill of 2^31 words must fault, not pass as 2 bytes).
inline void HostWindowCheck(uint32_t offset, uint64_t bytes) {
  if (__builtin_expect(offset + bytes > 65536u, 0))
    emu::VideoWindowFault(offset, bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(bytes));
}

// One byte at a 16-bit offset is always inside the window: no check.
inline uint8_t VideoRead8(uint16_t offset) { return emu::VideoWindowBase[offset]; }
inline uint16_t VideoRead16(uint16_t offset) {
  HostWindowCheck(offset, 2);
  uint16_t value;
  __builtin_memcpy(&value, emu::VideoWindowBase + offset, 2);
  return value;
}
inline uint32_t VideoRead32(uint16_t offset) {
  HostWindowCheck(offset, 4);
  uint32_t value;
  __builtin_memcpy(&value, emu::VideoWindowBase + offset, 4);
  return value;
}
inline void VideoWrite8(uint16_t offset, uint8_t value) {
  emu::CountVideoWrite(1);
  emu::VideoWindowBase[offset] = value;
}
inline void VideoWrite16(uint16_t offset, uint16_t value) {
  HostWindowCheck(offset, 2);
  emu::CountVideoWrite(2);
  __builtin_memcpy(emu::VideoWindowBase + offset, &value, 2);
}
inline void VideoWrite32(uint16_t offset, uint32_t value) {
  HostWindowCheck(offset, 4);
  emu::CountVideoWrite(4);
  __builtin_memcpy(emu::VideoWindowBase + offset, &value, 4);
}
// The block fills store 16 bytes at a time whatever the optimisation level
// (a plain loop of 4-byte stores is vectorised at -O3 but not at -O2).
typedef uint32_t HostVector4 __attribute__((vector_size(16)));

// The pattern word as seen from `phase` bytes into it.
inline uint32_t HostPatternAt(uint32_t word, uintptr_t phase) {
  const unsigned shift = unsigned(phase & 3) * 8;
  return shift ? (word >> shift) | (word << (32 - shift)) : word;
}

// Long fills on a CPU with AVX use 32-byte stores: the cache takes them
// faster than twice as many 16-byte ones, on a full frame and on rows of 256
// bytes alike, and the full-screen fill must keep pace with memset. Where the
// CPU has AVX-512 (F, BW and VL) they use 64-byte stores, a whole cache line
// each, which is faster again on rows up to about a kilobyte and no slower on
// longer ones. Up to 480 bytes a fixed set of stores for each size class, as
// below; longer ones the walk of aligned stores.
//
// Where the CPU also reports fast string stores (ERMS and FSRM), a block of
// HostStringFillFrom bytes or more, in one run or in rows that meet end to
// start (a rectangle as wide as the screen) or nearly meet (up to 64 bytes
// apart, which are saved and put back), is one `rep stosd`: on a block
// that size the string unit writes whole lines without reading them first,
// which vector stores cannot, and so keeps pace with a memset of the frame
// (the C library's memset takes `rep stosb` there too). On shorter rows its
// start-up cost loses to the vector loops, so those keep them.
//
// The paths are chosen once, at start-up, for the CPU the program runs on
// (pc/host/video_window.cpp); a CPU without AVX-512 and FSRM keeps the AVX
// loops, one without AVX the inline 16-byte walk. They are out of line, as
// the rest of the program is built for the base instruction set. A fill that
// runs before the choice is made takes the inline walk, which lays down the
// same bytes.
//
// HostFills.run: one run of `bytes` >= 256 (null: the inline walk).
// HostFills.rows: `rows` rows of `bytes` >= 32 each, `pitch` bytes apart:
// one call for a whole rectangle, so that a row costs no call and no set-up
// of its own (null: HostFillPattern row by row).
typedef void HostFillRunFunction(uint8_t* p, uint32_t word, uint64_t bytes);
typedef void HostFillRowsFunction(uint8_t* p, uint32_t word, uint64_t bytes, uint32_t rows,
                                  uint32_t pitch);
struct HostFillPaths {
  HostFillRunFunction* run;
  HostFillRowsFunction* rows;
};
extern HostFillPaths HostFills;
extern uint64_t HostStringFillFrom;  // UINT64_MAX where string stores are not chosen
constexpr uint64_t HostAvxFillFrom = 256;
constexpr uint64_t HostStringBlockFrom = 16384;

// The fill paths a CPU may be given, from the inline walk up. HostUseFillPath
// (for tests: every path on one machine) sets one of them, with string
// stores from `stringFrom` bytes when it is HostFillAvx512String, and returns
// false, changing nothing, when this CPU cannot run it. HostChosenFillPath is
// the one chosen at start-up.
enum HostFillPath { HostFillInline, HostFillAvx, HostFillAvx512, HostFillAvx512String };
bool HostUseFillPath(HostFillPath path, uint64_t stringFrom = HostStringBlockFrom);
HostFillPath HostChosenFillPath();
// One line for benchmark reports: the CPU, and the fill and copy paths in
// use for each size class.
const char* HostPathsDescription();

// 16-byte stores of `head` at p + from ... p + to - 16 and of `tail` at the
// mirror places ending at `end`.
__attribute__((always_inline)) inline void HostStoreBothEnds(uint8_t* p, uint8_t* end,
                                                            const HostVector4& head,
                                                            const HostVector4& tail,
                                                            uint32_t from, uint32_t to) {
#pragma GCC unroll 4
  for (uint32_t k = from; k < to; k += 16) {
    __builtin_memcpy(p + k, &head, 16);
    __builtin_memcpy(end - 16 - k, &tail, 16);
  }
}

// Fills `bytes` bytes at p with the 4-byte pattern `word` (its byte 0 at p).
// Up to 255 bytes: a fixed number of stores for each size class (under 8,
// 16, then up to 32, 64, 96, 128, 192, 256 bytes), half laid from the start
// and half ending at the end, overlapping in the middle. The rows of a disc
// change length from row to row, so a loop's exit would mispredict on nearly
// every one of them; a class changes only a few times per disc. Longer
// fills: one unaligned store at each end and aligned stores in between.
__attribute__((always_inline)) inline void HostFillPattern(uint8_t* p, uint32_t word,
                                                          uint64_t bytes) {
  if (bytes < 16) {
    if (bytes >= 8) {
      const uint32_t t = HostPatternAt(word, uintptr_t(bytes - 8));
      const uint64_t head = word | uint64_t(word) << 32, tail = t | uint64_t(t) << 32;
      __builtin_memcpy(p, &head, 8);
      __builtin_memcpy(p + bytes - 8, &tail, 8);
      return;
    }
    if (bytes >= 4) {
      const uint32_t tail = HostPatternAt(word, uintptr_t(bytes - 4));
      __builtin_memcpy(p, &word, 4);
      __builtin_memcpy(p + bytes - 4, &tail, 4);
      return;
    }
    if (bytes >= 2) __builtin_memcpy(p, &word, 2);
    if (bytes & 1) p[bytes - 1] = uint8_t(HostPatternAt(word, uintptr_t(bytes - 1)));
    return;
  }
  uint8_t* const end = p + bytes;
  const HostVector4 head = {word, word, word, word};
  if (bytes < 256) {
    // The stores ending at `end` start a multiple of 16 bytes apart, so they
    // all see the pattern at one phase.
    const uint32_t t = HostPatternAt(word, uintptr_t(bytes - 16));
    const HostVector4 tail = {t, t, t, t};
    HostStoreBothEnds(p, end, head, tail, 0, 16);
    if (bytes <= 32) return;
    HostStoreBothEnds(p, end, head, tail, 16, 32);
    if (bytes <= 64) return;
    HostStoreBothEnds(p, end, head, tail, 32, 48);
    if (bytes <= 96) return;
    HostStoreBothEnds(p, end, head, tail, 48, 64);
    if (bytes <= 128) return;
    HostStoreBothEnds(p, end, head, tail, 64, 96);
    if (bytes <= 192) return;
    HostStoreBothEnds(p, end, head, tail, 96, 128);
    return;
  }
  if (bytes >= HostAvxFillFrom && HostFills.run != nullptr) {
    HostFills.run(p, word, bytes);
    return;
  }
  __builtin_memcpy(p, &head, 16);
  uint8_t* q = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + 16) & ~uintptr_t(15));
  const uint32_t b = HostPatternAt(word, uintptr_t(q - p));
  const HostVector4 body = {b, b, b, b};
  for (; q + 64 <= end; q += 64) {
    __builtin_memcpy(q, &body, 16);
    __builtin_memcpy(q + 16, &body, 16);
    __builtin_memcpy(q + 32, &body, 16);
    __builtin_memcpy(q + 48, &body, 16);
  }
  for (; q + 16 <= end; q += 16) __builtin_memcpy(q, &body, 16);
  const uint32_t t = HostPatternAt(word, uintptr_t(bytes - 16));
  const HostVector4 tail = {t, t, t, t};
  __builtin_memcpy(end - 16, &tail, 16);
}

// Copies of a size known at the call (glyph rows) are inlined, and so are
// rows of 32 to 64 bytes (16 x 16 images at 32 bits), where a call per row
// would cost as much as the row: four 16-byte moves, all four loaded into
// registers before any is stored, so that they may overlap without a buffer
// on the stack (whose extra store and load per move would lose to the
// library call). Others go to the C library's memcpy.
__attribute__((always_inline)) inline void HostCopyBlock(uint8_t* destination,
                                                        const uint8_t* source,
                                                        uint64_t bytes) {
  if (__builtin_constant_p(bytes) && bytes <= 64) {
#pragma GCC unroll 4
    for (; bytes >= 16; bytes -= 16, destination += 16, source += 16)
      __builtin_memcpy(destination, source, 16);
    for (; bytes > 0; --bytes) *destination++ = *source++;
    return;
  }
  if (bytes >= 32 && bytes <= 64) {
    // A short row of run-time size (16 pixels at 32 bits): four 16-byte
    // moves, overlapping in the middle when the row is under 64 bytes.
    HostVector4 a, b, c, d;
    __builtin_memcpy(&a, source, 16);
    __builtin_memcpy(&b, source + 16, 16);
    __builtin_memcpy(&c, source + bytes - 32, 16);
    __builtin_memcpy(&d, source + bytes - 16, 16);
    __builtin_memcpy(destination, &a, 16);
    __builtin_memcpy(destination + 16, &b, 16);
    __builtin_memcpy(destination + bytes - 32, &c, 16);
    __builtin_memcpy(destination + bytes - 16, &d, 16);
    return;
  }
  __builtin_memcpy(destination, source, bytes);
}

inline void VideoFill8(uint16_t offset, uint8_t value, uint32_t count) {
  HostWindowCheck(offset, count);
  emu::CountVideoWrite(count);
  __builtin_memset(emu::VideoWindowBase + offset, value, count);
}
__attribute__((always_inline)) inline void VideoFill16(uint16_t offset, uint16_t value, uint32_t count) {
  HostWindowCheck(offset, uint64_t(count) * 2);
  emu::CountVideoWrite(uint64_t(count) * 2);
  const uint32_t word = value | uint32_t(value) << 16;
  HostFillPattern(emu::VideoWindowBase + offset, word, uint64_t(count) * 2);
}
__attribute__((always_inline)) inline void VideoFill32(uint16_t offset, uint32_t value, uint32_t count) {
  HostWindowCheck(offset, uint64_t(count) * 4);
  emu::CountVideoWrite(uint64_t(count) * 4);
  HostFillPattern(emu::VideoWindowBase + offset, value, uint64_t(count) * 4);
}
// `rows` rows of `count` words, `pitch` bytes apart; the last row must end
// inside the window, so one check covers them all.
// Inline into the rectangle walk, which calls it once per window: a call of
// its own would add a return and reloads of the walk's state to every run.
__attribute__((always_inline)) inline void VideoFillRows32(uint16_t offset, uint32_t value,
                                                          uint32_t count, uint32_t rows,
                                                          uint32_t pitch) {
  if (rows == 0) return;
  const uint64_t bytes = uint64_t(count) * 4;
  HostWindowCheck(offset, uint64_t(rows - 1) * pitch + bytes);
  emu::CountVideoWrite(bytes * rows);
  uint8_t* p = emu::VideoWindowBase + offset;
  if (bytes >= 32 && HostFills.rows != nullptr) {
    HostFills.rows(p, value, bytes, rows, pitch);
    return;
  }
  for (; rows != 0; --rows, p += pitch) HostFillPattern(p, value, bytes);
}
// `rows` rows of `bytes` bytes of the pattern `value` (8- or 16-bit
// pixels), `pitch` apart; the last row must end inside the window.
inline void VideoFillRowsBytes(uint16_t offset, uint32_t value, uint32_t bytes, uint32_t rows,
                               uint32_t pitch) {
  if (rows == 0) return;
  HostWindowCheck(offset, uint64_t(rows - 1) * pitch + bytes);
  emu::CountVideoWrite(uint64_t(bytes) * rows);
  uint8_t* p = emu::VideoWindowBase + offset;
  for (; rows != 0; --rows, p += pitch) HostFillPattern(p, value, bytes);
}
inline void VideoCopyIn(uint16_t offset, const void* source, uint32_t bytes) {
  HostWindowCheck(offset, bytes);
  emu::CountVideoWrite(bytes);
  HostCopyBlock(emu::VideoWindowBase + offset, static_cast<const uint8_t*>(source), bytes);
}
// A keyed row of 32-bit pixels. From four pixels on, four at a time: the
// window's pixels are read, those under a key pixel kept and the rest
// replaced, and the four written back; the last four overlap the ones before
// when the count is not a multiple of four (blending them again changes
// nothing). The memory ends as a pixel-by-pixel test leaves it, and no
// branch depends on the pixels (a branch on the key would mispredict at
// every place where the key comes or goes along a row). Shorter rows: each
// pixel is stored to the window or, when it is the key, to a local sink,
// chosen without a branch.
inline void VideoCopyInKeyed32(uint16_t offset, const void* source, uint32_t count,
                               uint32_t key) {
  HostWindowCheck(offset, uint64_t(count) * 4);
  emu::CountVideoWrite(uint64_t(count) * 4);
  uint8_t* p = emu::VideoWindowBase + offset;
  const uint8_t* from = static_cast<const uint8_t*>(source);
  if (count >= 4) {
    const HostVector4 keys = {key, key, key, key};
    const uint32_t last = (count - 4) * 4;
    for (uint32_t at = 0;; at += 16) {
      if (at > last) at = last;
      HostVector4 pixels, screen;
      __builtin_memcpy(&pixels, from + at, 16);
      __builtin_memcpy(&screen, p + at, 16);
      const HostVector4 keyed = reinterpret_cast<HostVector4>(pixels == keys);
      screen = (screen & keyed) | (pixels & ~keyed);
      __builtin_memcpy(p + at, &screen, 16);
      if (at == last) return;
    }
  }
  uint32_t sink;
  for (uint32_t i = 0; i < count; ++i, p += 4, from += 4) {
    uint32_t value;
    __builtin_memcpy(&value, from, 4);
    uint8_t* target = value != key ? p : reinterpret_cast<uint8_t*>(&sink);
    __asm__("" : "+r"(target));  // keeps the select a select, not a branch
    __builtin_memcpy(target, &value, 4);
  }
  __asm__("" : : "m"(sink));
}
inline void VideoMoveWithin(uint16_t to, uint16_t from, uint32_t bytes) {
  HostWindowCheck(to, bytes);
  HostWindowCheck(from, bytes);
  __builtin_memmove(emu::VideoWindowBase + to, emu::VideoWindowBase + from, bytes);
}
inline void VideoCopyOut(void* destination, uint16_t offset, uint32_t bytes) {
  HostWindowCheck(offset, bytes);
  HostCopyBlock(static_cast<uint8_t*>(destination), emu::VideoWindowBase + offset, bytes);
}
