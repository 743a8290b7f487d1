// Real-mode memory of the emulated PC: the video ROM at C000h (fonts, the
// VBE OEM string and mode list), the video window at A000h, and the
// program's own buffers registered by RealAddressOf.
//
// The host has no real address space below 1 MB, so each registered buffer
// gets a segment of its own: slot i of a fixed table of kSlots is segment
// 1000h + i x 400h, offset 0 at the buffer's first byte. Addresses are
// resolved by segment, so a caller may move the offset within its buffer
// but must not renormalise the segment. The table is small and bounded: a
// buffer already registered (or lying inside a registered one) gets its
// old address back; a new one takes a free slot, or else the slot used least
// recently. An address whose slot was taken over then names the new buffer,
// which is why the table is large enough for every buffer the system keeps
// registered at one time (a handful).
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "pc/emu/bios.h"
#include "pc/emu/state.h"
#include "pc/emu/window.h"

extern const uint8_t RomFont8x8[2048];
extern const uint8_t RomFont8x14[3584];
extern const uint8_t RomFont8x16[4096];

namespace emu {
namespace {

constexpr uint16_t kRomSegment = 0xC000;
constexpr uint16_t kWindowSegment = 0xA000;
constexpr uint16_t kFont8Lower = 0x1000, kFont8Upper = 0x1400;
constexpr uint16_t kFont14 = 0x2000, kFont16 = 0x3000;
constexpr uint16_t kOemString = 0x4000, kModeList = 0x4100;
constexpr uint16_t kAlternate14 = 0x4300, kAlternate16 = 0x4310;

constexpr unsigned kSlots = 32;
constexpr uint16_t kFirstSlotSegment = 0x1000, kSlotStride = 0x0400;

struct Slot {
  const uint8_t* base = nullptr;
  uint32_t length = 0;
  uint64_t lastUse = 0;
};

struct RealMemory {
  uint8_t rom[65536];
  Slot slots[kSlots];
  uint64_t useClock = 0;
};

RealMemory& Memory() {
  static RealMemory* memory = new RealMemory();
  return *memory;
}

uint32_t Address(uint16_t segment, uint16_t offset) { return uint32_t(segment) << 16 | offset; }

uint16_t SlotSegment(unsigned slot) { return uint16_t(kFirstSlotSegment + slot * kSlotStride); }

}  // namespace

void Fault(const char* format, ...) {
  va_list args;
  va_start(args, format);
  fputs("emulated PC: fault: ", stderr);
  vfprintf(stderr, format, args);
  fputc('\n', stderr);
  va_end(args);
  fflush(stderr);
  abort();
}

void ResetRom(const MachineConfig& config) {
  RealMemory& m = Memory();
  memset(m.rom, 0, sizeof m.rom);
  for (Slot& slot : m.slots) slot = Slot();
  m.useClock = 0;
  m.rom[0] = 0x55;  // the option-ROM signature of a video BIOS
  m.rom[1] = 0xAA;
  m.rom[2] = 0x80;  // 64 KB in 512-byte units
  const uint8_t* font8 = config.font8.size() == 2048 ? config.font8.data() : RomFont8x8;
  const uint8_t* font14 = config.font14.size() == 3584 ? config.font14.data() : RomFont8x14;
  const uint8_t* font16 = config.font16.size() == 4096 ? config.font16.data() : RomFont8x16;
  memcpy(m.rom + kFont8Lower, font8, 2048);  // the upper half follows at kFont8Upper
  memcpy(m.rom + kFont14, font14, 3584);
  memcpy(m.rom + kFont16, font16, 4096);
  static const char kOem[] = "Emulated S3-compatible VBE 2.0 adapter";
  memcpy(m.rom + kOemString, kOem, sizeof kOem);
  uint8_t* list = m.rom + kModeList;
  for (const ModeEntry& mode : TheMachine().adapter.modes) {
    *list++ = uint8_t(mode.number);
    *list++ = uint8_t(mode.number >> 8);
  }
  *list++ = 0xFF;
  *list++ = 0xFF;
  // The alternate 9-pixel tables hold no replacement glyphs: just the end mark.
  m.rom[kAlternate14] = 0;
  m.rom[kAlternate16] = 0;
}

uint32_t RomOemStringAddress() { return Address(kRomSegment, kOemString); }
uint32_t RomModeListAddress() { return Address(kRomSegment, kModeList); }

uint32_t BiosFontAddress(uint8_t selector) {
  switch (selector) {
    case 0: return Address(kRomSegment, kFont8Upper);  // int 1Fh: 8x8, codes 128-255
    case 1: return Address(kRomSegment, kFont16);      // int 43h: the current mode's font
    case 2: return Address(kRomSegment, kFont14);
    case 3: return Address(kRomSegment, kFont8Lower);
    case 4: return Address(kRomSegment, kFont8Upper);
    case 5: return Address(kRomSegment, kAlternate14);
    case 6: return Address(kRomSegment, kFont16);
    case 7: return Address(kRomSegment, kAlternate16);
    default: return 0;  // no such table
  }
}

uint32_t RealAddressOf(const void* buffer, uint32_t length) {
  RealMemory& m = Memory();
  const uint8_t* start = static_cast<const uint8_t*>(buffer);
  if (!start || length > 65536)
    Fault("RealAddressOf(%p, %u): a real-mode buffer is at most 64 KB", buffer, length);
  ++m.useClock;
  for (unsigned i = 0; i < kSlots; ++i) {
    Slot& s = m.slots[i];
    if (!s.base) continue;
    if (s.base == start && length > s.length) s.length = length;  // the same buffer, grown
    if (start >= s.base && start + length <= s.base + s.length) {
      s.lastUse = m.useClock;
      return Address(SlotSegment(i), uint16_t(start - s.base));
    }
  }
  unsigned chosen = 0;
  for (unsigned i = 0; i < kSlots; ++i) {
    if (!m.slots[i].base) {
      chosen = i;
      break;
    }
    if (m.slots[i].lastUse < m.slots[chosen].lastUse) chosen = i;
  }
  m.slots[chosen] = Slot{start, length, m.useClock};
  return Address(SlotSegment(chosen), 0);
}

uint8_t* ResolveReal(uint32_t address, uint32_t length, bool writable) {
  RealMemory& m = Memory();
  uint16_t segment = uint16_t(address >> 16);
  uint32_t offset = address & 0xFFFF;
  uint64_t end = uint64_t(offset) + length;
  if (segment == kWindowSegment) return end <= 65536 ? VideoWindowBase + offset : nullptr;
  if (segment == kRomSegment) return !writable && end <= 65536 ? m.rom + offset : nullptr;
  if (segment < kFirstSlotSegment || (segment - kFirstSlotSegment) % kSlotStride) return nullptr;
  unsigned slot = (segment - kFirstSlotSegment) / kSlotStride;
  if (slot >= kSlots || !m.slots[slot].base || end > m.slots[slot].length) return nullptr;
  return const_cast<uint8_t*>(m.slots[slot].base) + offset;
}

void CopyFromRealAddress(void* destination, uint32_t address, uint16_t length) {
  const uint8_t* source = ResolveReal(address, length, false);
  if (!source)
    Fault("CopyFromRealAddress(%04X:%04X, %u bytes) reads memory the program does not own",
          address >> 16, address & 0xFFFF, length);
  memcpy(destination, source, length);
}

}  // namespace emu
