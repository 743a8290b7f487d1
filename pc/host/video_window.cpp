// The out-of-line long fills of pc/host/video_window.h, and the choice among
// them for the CPU the program runs on. The file is built for the base
// instruction set like the rest of the program; only the fill functions
// carry target attributes, and the inline paths reach them only through
// HostFills, which holds only those this CPU can run. They belong to the
// platform, beside those paths: the emulated PC behind the window has no
// part in how the host stores pixels.
#include "pc/host/video_window.h"

#include <stdio.h>
#include <string.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define HOST_X86 1
#else
#define HOST_X86 0
#endif

uint64_t HostStringFillFrom = UINT64_MAX;

#if HOST_X86

typedef uint32_t HostVector8 __attribute__((vector_size(32)));
typedef uint32_t HostVector16 __attribute__((vector_size(64)));

namespace {

// The AVX loops: one row of at least 32 bytes, an unaligned store at each
// end, aligned 32-byte stores in between.
__attribute__((target("avx"), always_inline)) inline void FillRowAvx(uint8_t* p, uint32_t word,
                                                                     uint64_t bytes,
                                                                     uint32_t tailWord) {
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
__attribute__((target("avx"), always_inline)) inline void FillMidRowAvx(uint8_t* p, uint32_t word,
                                                                        uint64_t bytes) {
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

__attribute__((target("avx"))) void FillRunAvx(uint8_t* p, uint32_t word, uint64_t bytes) {
  if (bytes < 256 || bytes > 480)
    FillRowAvx(p, word, bytes, HostPatternAt(word, uintptr_t(bytes - 32)));
  else if (bytes <= 352)
    FillMidRowAvx<5>(p, word, bytes);
  else
    FillMidRowAvx<7>(p, word, bytes);
}

__attribute__((target("avx"))) void FillRowsAvx(uint8_t* p, uint32_t word, uint64_t bytes,
                                                uint32_t rows, uint32_t pitch) {
  const uint32_t tailWord = HostPatternAt(word, uintptr_t(bytes - 32));
  for (; rows != 0; --rows, p += pitch) FillRowAvx(p, word, bytes, tailWord);
}

// The AVX-512 loops: the same walks with 64-byte stores, a cache line each.
// (The vectors are made in these functions, not passed in from generic
// helpers: GCC builds a wide vector made in a function for the base
// instruction set lane by lane, even once it is inlined.)
#define HOST_AVX512 "avx,avx2,avx512f,avx512bw,avx512vl"
constexpr uint32_t HostGapRowsAtMost = 64;
#define HOST_LANES16(w) {w, w, w, w, w, w, w, w, w, w, w, w, w, w, w, w}

// One row of at least 64 bytes: `head` at its start, `tail` ending at its
// end, `body` (the pattern at the first 64-byte boundary after the start)
// aligned in between.
__attribute__((target(HOST_AVX512), always_inline)) inline void StoreRowAvx512(
    uint8_t* p, uint64_t bytes, const HostVector16& head, const HostVector16& body,
    const HostVector16& tail) {
  uint8_t* const end = p + bytes;
  __builtin_memcpy(p, &head, 64);
  uint8_t* q = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + 64) & ~uintptr_t(63));
  for (; q + 128 <= end; q += 128) {
    __builtin_memcpy(q, &body, 64);
    __builtin_memcpy(q + 64, &body, 64);
  }
  if (q + 64 <= end) __builtin_memcpy(q, &body, 64);
  __builtin_memcpy(end - 64, &tail, 64);
}

// The phase of the pattern at the first 64-byte boundary after p: 64 is a
// whole number of words, so it is that of -p.
inline uint32_t BodyWordAfter(const uint8_t* p, uint32_t word) {
  return HostPatternAt(word, uintptr_t(0) - reinterpret_cast<uintptr_t>(p));
}

__attribute__((target(HOST_AVX512), always_inline)) inline void FillRowAvx512(
    uint8_t* p, uint32_t word, uint64_t bytes, uint32_t tailWord) {
  const uint32_t b = BodyWordAfter(p, word);
  const HostVector16 head = HOST_LANES16(word), body = HOST_LANES16(b),
                     tail = HOST_LANES16(tailWord);
  StoreRowAvx512(p, bytes, head, body, tail);
}

// As FillMidRowAvx with 64-byte stores: each side stays inside the row from
// 64 * Aligned + 64 bytes on, and the sides meet up to 128 * Aligned + 64.
template <uint32_t Aligned>
__attribute__((target(HOST_AVX512), always_inline)) inline void FillMidRowAvx512(
    uint8_t* p, uint32_t word, uint64_t bytes) {
  uint8_t* const end = p + bytes;
  uint8_t* const up = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + 64) & ~uintptr_t(63));
  uint8_t* const down = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(end) & ~uintptr_t(63));
  const uint32_t t = HostPatternAt(word, uintptr_t(bytes - 64));
  const uint32_t b = HostPatternAt(word, uintptr_t(up - p));  // down - up is a multiple of 64
  const HostVector16 head = HOST_LANES16(word);
  const HostVector16 tail = HOST_LANES16(t);
  const HostVector16 body = HOST_LANES16(b);
  __builtin_memcpy(p, &head, 64);
  __builtin_memcpy(end - 64, &tail, 64);
#pragma GCC unroll 8
  for (uint32_t k = 0; k < Aligned * 64; k += 64) {
    __builtin_memcpy(up + k, &body, 64);
    __builtin_memcpy(down - 64 - k, &body, 64);
  }
}

__attribute__((target(HOST_AVX512), always_inline)) inline void FillRunWithAvx512(
    uint8_t* p, uint32_t word, uint64_t bytes) {
  if (bytes < 256 || bytes > 480)
    FillRowAvx512(p, word, bytes, HostPatternAt(word, uintptr_t(bytes - 64)));
  else if (bytes <= 352)
    FillMidRowAvx512<3>(p, word, bytes);
  else
    FillMidRowAvx512<4>(p, word, bytes);
}

__attribute__((target(HOST_AVX512))) void FillRunAvx512(uint8_t* p, uint32_t word,
                                                        uint64_t bytes) {
  FillRunWithAvx512(p, word, bytes);
}

// Rows of 32 to 63 bytes take the AVX row (one 32-byte store at each end).
__attribute__((target(HOST_AVX512), always_inline)) inline void FillRowsWithAvx512(
    uint8_t* p, uint32_t word, uint64_t bytes, uint32_t rows, uint32_t pitch) {
  if (bytes < 64) {
    const uint32_t tailWord = HostPatternAt(word, uintptr_t(bytes - 32));
    for (; rows != 0; --rows, p += pitch) FillRowAvx(p, word, bytes, tailWord);
    return;
  }
  // Rows a whole number of words apart start at one phase, so the three
  // vectors are made once (the rows of a rectangle, in the common case); the
  // loop is then its stores alone.
  const uint32_t t = HostPatternAt(word, uintptr_t(bytes - 64));
  if ((pitch & 3) == 0) {
    const uint32_t b = BodyWordAfter(p, word);
    const HostVector16 head = HOST_LANES16(word), body = HOST_LANES16(b), tail = HOST_LANES16(t);
    for (; rows != 0; --rows, p += pitch) StoreRowAvx512(p, bytes, head, body, tail);
    return;
  }
  for (; rows != 0; --rows, p += pitch) FillRowAvx512(p, word, bytes, t);
}

__attribute__((target(HOST_AVX512))) void FillRowsAvx512(uint8_t* p, uint32_t word,
                                                         uint64_t bytes, uint32_t rows,
                                                         uint32_t pitch) {
  FillRowsWithAvx512(p, word, bytes, rows, pitch);
}

// A block of at least 16 bytes as one `rep stosd` from its first byte (the
// pattern's phase 0), and one 16-byte store ending at its end for the bytes
// past the last whole word.
__attribute__((always_inline)) inline void FillString(uint8_t* p, uint32_t word, uint64_t bytes) {
  void* at = p;
  uint64_t words = bytes >> 2;
  __asm__ volatile("rep stosl" : "+D"(at), "+c"(words) : "a"(word) : "memory");
  if (bytes & 3) {
    const uint32_t t = HostPatternAt(word, uintptr_t(bytes - 16));
    const HostVector4 tail = {t, t, t, t};
    __builtin_memcpy(p + bytes - 16, &tail, 16);
  }
}

__attribute__((target(HOST_AVX512))) void FillRunAvx512String(uint8_t* p, uint32_t word,
                                                              uint64_t bytes) {
  if (bytes >= HostStringFillFrom)
    FillString(p, word, bytes);
  else
    FillRunWithAvx512(p, word, bytes);
}

// Rows that nearly meet (a rectangle one pixel short of the screen's width):
// one block through the gaps as well, each gap's bytes saved before and put
// back after, with 64-byte moves. Nothing sees the window in between (the
// emulated machine runs on this one thread), and the memory ends as the
// row-by-row fill leaves it. The saved 64 bytes run on into the next row,
// which is at least 64 bytes long: putting them back restores that row's old
// start too, so its first 64 bytes are laid again. Out of line: its buffer
// would give every call of the rows path a 4 KB stack frame.
__attribute__((target(HOST_AVX512), noinline)) void FillRowsThroughGaps(uint8_t* p, uint32_t word,
                                                                       uint64_t bytes,
                                                                       uint32_t rows,
                                                                       uint32_t pitch) {
  HostVector16 saved[HostGapRowsAtMost - 1];
  for (uint32_t r = 0; r + 1 < rows; ++r) __builtin_memcpy(&saved[r], p + r * pitch + bytes, 64);
  FillString(p, word, uint64_t(rows - 1) * pitch + bytes);
  const HostVector16 head = HOST_LANES16(word);
  for (uint32_t r = 0; r + 1 < rows; ++r) {
    __builtin_memcpy(p + r * pitch + bytes, &saved[r], 64);
    __builtin_memcpy(p + (r + 1) * pitch, &head, 64);
  }
}

// One row, or rows that meet end to start, make one block: every row starts
// at phase 0 and is whole words long, so the block is the pattern
// throughout.
__attribute__((target(HOST_AVX512))) void FillRowsAvx512String(uint8_t* p, uint32_t word,
                                                               uint64_t bytes, uint32_t rows,
                                                               uint32_t pitch) {
  if ((pitch == bytes || rows == 1) && uint64_t(rows) * bytes >= HostStringFillFrom) {
    FillString(p, word, uint64_t(rows) * bytes);
    return;
  }
  if (bytes >= HostStringFillFrom) {
    for (; rows != 0; --rows, p += pitch) FillString(p, word, bytes);
    return;
  }
  const uint64_t block = uint64_t(rows - 1) * pitch + bytes;
  if (rows >= 2 && rows <= HostGapRowsAtMost && pitch > bytes && pitch - bytes <= 64 &&
      (pitch & 3) == 0 && bytes >= 64 && block >= HostStringFillFrom) {
    FillRowsThroughGaps(p, word, bytes, rows, pitch);
    return;
  }
  FillRowsWithAvx512(p, word, bytes, rows, pitch);
}

struct CpuFeatures {
  bool avx, avx512, erms, fsrm;
};

CpuFeatures ReadCpuFeatures() {
  __builtin_cpu_init();
  CpuFeatures f = {};
  f.avx = __builtin_cpu_supports("avx");
  f.avx512 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
             __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
  unsigned a, b, c, d;
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d)) {
    f.erms = (b >> 9) & 1;
    f.fsrm = (d >> 4) & 1;
  }
  return f;
}

// Read once, on the first use (the choice at start-up or a test's request).
const CpuFeatures& TheCpuFeatures() {
  static const CpuFeatures features = ReadCpuFeatures();
  return features;
}

// The CPU's own name, its family and model.
void DescribeCpu(char* text, size_t size) {
  char brand[49] = {};
  unsigned regs[12] = {};
  bool named = true;
  for (unsigned i = 0; i < 3; ++i)
    named = named && __get_cpuid(0x80000002u + i, &regs[4 * i], &regs[4 * i + 1],
                                 &regs[4 * i + 2], &regs[4 * i + 3]);
  if (named) memcpy(brand, regs, 48);
  const char* name = brand;
  while (*name == ' ') ++name;
  size_t length = strlen(name);
  while (length > 0 && name[length - 1] == ' ') --length;
  unsigned a = 0, b, c, d;
  __get_cpuid(1, &a, &b, &c, &d);
  unsigned family = (a >> 8) & 15, model = (a >> 4) & 15;
  if (family == 15) family += (a >> 20) & 255;
  if (family >= 6) model |= ((a >> 16) & 15) << 4;
  snprintf(text, size, "%.*s (family %u, model %u)", int(length), length ? name : "x86", family,
           model);
}

}  // namespace

static bool CanRun(HostFillPath path, const CpuFeatures& f) {
  switch (path) {
    case HostFillInline: return true;
    case HostFillAvx: return f.avx;
    case HostFillAvx512: return f.avx512;
    case HostFillAvx512String: return f.avx512 && f.erms && f.fsrm;
  }
  return false;
}

static HostFillPath PathInUse = HostFillInline;

bool HostUseFillPath(HostFillPath path, uint64_t stringFrom) {
  if (!CanRun(path, TheCpuFeatures())) return false;
  static const HostFillPaths paths[] = {{nullptr, nullptr},
                                        {FillRunAvx, FillRowsAvx},
                                        {FillRunAvx512, FillRowsAvx512},
                                        {FillRunAvx512String, FillRowsAvx512String}};
  HostStringFillFrom = path == HostFillAvx512String ? stringFrom : UINT64_MAX;
  HostFills = paths[path];
  PathInUse = path;
  return true;
}

// Asked once, at start-up: the widest stores the CPU has, and string stores
// for big blocks only where it has both fast string flags and AVX-512 (the
// newer CPUs, whose string unit writes a big block faster than their vector
// loop does; on the others the AVX loop stays, the one their speed contract
// rests on).
static HostFillPath ChooseFillPath() {
  const CpuFeatures& f = TheCpuFeatures();
  const HostFillPath widestFirst[] = {HostFillAvx512String, HostFillAvx512, HostFillAvx};
  for (const HostFillPath path : widestFirst)
    if (CanRun(path, f)) return path;
  return HostFillInline;
}

#else  // not x86: the inline walk only

static HostFillPath PathInUse = HostFillInline;
bool HostUseFillPath(HostFillPath path, uint64_t) { return path == HostFillInline; }
static HostFillPath ChooseFillPath() { return HostFillInline; }
static void DescribeCpu(char* text, size_t size) { snprintf(text, size, "not x86"); }

#endif

HostFillPaths HostFills = {nullptr, nullptr};

// Made on the first call: at start-up by the initialiser below, or earlier
// by another file's initialiser that asks for the description (the order of
// initialisers across files is not fixed).
static HostFillPath ChosenPath() {
  static const HostFillPath path = [] {
    const HostFillPath chosen = ChooseFillPath();
    HostUseFillPath(chosen);
    return chosen;
  }();
  return path;
}
static const HostFillPath ChosenAtStartUp = ChosenPath();

HostFillPath HostChosenFillPath() { return ChosenPath(); }

const char* HostPathsDescription() {
  ChosenPath();
  static char text[640];
  char cpu[96];
  DescribeCpu(cpu, sizeof cpu);
  const char* const shortFills = "under 256 B (rectangle rows under 32 B) inline 16-byte stores";
  char fills[320];
  switch (PathInUse) {
    case HostFillInline:
      snprintf(fills, sizeof fills, "all inline 16-byte stores");
      break;
    case HostFillAvx:
      snprintf(fills, sizeof fills, "%s, longer AVX 32-byte stores", shortFills);
      break;
    case HostFillAvx512:
    case HostFillAvx512String:
      snprintf(fills, sizeof fills,
               "%s, rectangle rows of 32-63 B AVX 32-byte stores, longer AVX-512 64-byte stores",
               shortFills);
      break;
  }
  if (PathInUse == HostFillAvx512String) {
    const size_t used = strlen(fills);
    snprintf(fills + used, sizeof fills - used,
             ", blocks from %llu B (one run, rows meeting end to start, or rows up to 64 B apart, "
             "the bytes between put back) rep stosd",
             static_cast<unsigned long long>(HostStringFillFrom));
  }
  snprintf(text, sizeof text,
           "cpu: %s; fills: %s; copies: up to 64 B inline 16-byte moves, longer the C library's "
           "memcpy",
           cpu, fills);
  return text;
}
