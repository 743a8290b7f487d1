// The emulated XMS 3.0 driver: extended memory blocks over ordinary host
// memory, reached through int 2Fh (4300h, 4310h) and far calls to the entry
// point. Moves are checked as real drivers check them, and a refused move
// copies nothing.
#include <string.h>

#include "pc/emu/bios.h"
#include "pc/emu/window.h"
#include "pc/emu/state.h"

namespace emu {
namespace {

// The driver's entry point: a far address in the low memory where a
// resident HIMEM would sit. Only calls to exactly this address reach it.
constexpr uint32_t kEntry = 0x02A0u << 16 | 0x0010u;

constexpr uint8_t kAllMemoryAllocated = 0xA0;
constexpr uint8_t kAllHandlesInUse = 0xA1;
constexpr uint8_t kInvalidHandle = 0xA2;
constexpr uint8_t kInvalidSourceHandle = 0xA3;
constexpr uint8_t kInvalidSourceOffset = 0xA4;
constexpr uint8_t kInvalidDestHandle = 0xA5;
constexpr uint8_t kInvalidDestOffset = 0xA6;
constexpr uint8_t kInvalidLength = 0xA7;
constexpr uint8_t kNotImplemented = 0x80;

void Succeed(XmsRegisters* r) {
  r->ax = 1;
  r->bx &= 0xFF00;
}

void Fail(XmsRegisters* r, uint8_t code) {
  r->ax = 0;
  r->bx = uint16_t((r->bx & 0xFF00) | code);
}

XmsBlock* BlockOf(uint16_t handle) {
  XmsState& xms = TheMachine().xms;
  if (handle == 0 || handle > xms.blocks.size()) return nullptr;
  XmsBlock& block = xms.blocks[handle - 1];
  return block.used ? &block : nullptr;
}

void QueryFree(XmsRegisters* r) {
  uint32_t freeKb = TheMachine().xms.freeKb;
  uint16_t kb = uint16_t(freeKb > 0xFFFF ? 0xFFFF : freeKb);
  r->ax = kb;  // one pool without fragmentation: the largest block is all of it
  r->dx = kb;
  if (freeKb == 0) r->bx = uint16_t((r->bx & 0xFF00) | kAllMemoryAllocated);
  else r->bx &= 0xFF00;
}

void Allocate(XmsRegisters* r) {
  Machine& m = TheMachine();
  uint32_t kb = r->dx;
  r->dx = 0;  // a failed allocation hands out no handle, never another block's
  const FaultKnobs& faults = m.config.faults;
  if (faults.xmsFailAllAllocations || (faults.xmsFailAllocationOfKb && kb == faults.xmsFailAllocationOfKb))
    return Fail(r, kAllMemoryAllocated);
  XmsBlock* free = nullptr;
  size_t index = 0;
  for (; index < m.xms.blocks.size(); ++index) {
    if (!m.xms.blocks[index].used) {
      free = &m.xms.blocks[index];
      break;
    }
  }
  if (!free) return Fail(r, kAllHandlesInUse);
  if (kb > m.xms.freeKb) return Fail(r, kAllMemoryAllocated);
  free->used = true;
  free->kilobytes = kb;
  free->bytes.assign(size_t(kb) * 1024, 0);
  m.xms.freeKb -= kb;
  r->dx = uint16_t(index + 1);
  Succeed(r);
}

void Release(XmsRegisters* r) {
  XmsBlock* block = BlockOf(r->dx);
  if (!block) return Fail(r, kInvalidHandle);
  TheMachine().xms.freeKb += block->kilobytes;
  *block = XmsBlock();
  Succeed(r);
}

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// One end of a move: a block and offset, or with handle 0 a real-mode
// address in the program's registered buffers, the video window or (as a
// source) the ROM. Returns null when the range is not wholly inside.
uint8_t* MoveEnd(uint16_t handle, uint32_t offset, uint32_t length, bool writable, bool* badHandle) {
  *badHandle = false;
  if (handle == 0) return ResolveReal(offset, length, writable);
  XmsBlock* block = BlockOf(handle);
  if (!block) {
    *badHandle = true;
    return nullptr;
  }
  if (uint64_t(offset) + length > block->bytes.size()) return nullptr;
  return block->bytes.data() + offset;
}

void Move(XmsRegisters* r, const void* moveRecord) {
  const uint8_t* record = static_cast<const uint8_t*>(moveRecord);
  uint32_t length = Le32(record);
  uint16_t sourceHandle = Le16(record + 4);
  uint32_t sourceOffset = Le32(record + 6);
  uint16_t destHandle = Le16(record + 10);
  uint32_t destOffset = Le32(record + 12);
  if ((length & 1) && !TheMachine().config.faults.xmsAcceptOddLength) return Fail(r, kInvalidLength);
  bool badHandle;
  const uint8_t* source = MoveEnd(sourceHandle, sourceOffset, length, false, &badHandle);
  if (badHandle) return Fail(r, kInvalidSourceHandle);
  if (!source) return Fail(r, kInvalidSourceOffset);
  uint8_t* dest = MoveEnd(destHandle, destOffset, length, true, &badHandle);
  if (badHandle) return Fail(r, kInvalidDestHandle);
  if (!dest) return Fail(r, kInvalidDestOffset);
  memmove(dest, source, length);
  if (destHandle == 0 && (destOffset >> 16) == 0xA000) CountVideoWrite(length);
  Succeed(r);
}

}  // namespace

void ResetXms(const MachineConfig& config) {
  XmsState& xms = TheMachine().xms;
  xms = XmsState();
  xms.freeKb = config.xmsTotalKb;
  xms.blocks.resize(config.xmsHandleLimit);
}

uint8_t MultiplexXmsInstalled() { return TheMachine().config.xmsInstalled ? 0x80 : 0x00; }

uint32_t MultiplexXmsEntry() { return TheMachine().config.xmsInstalled ? kEntry : 0; }

void XmsCallDriver(uint32_t entry, XmsRegisters* registers, const void* moveRecord) {
  if (!TheMachine().config.xmsInstalled || entry != kEntry)
    Fault("far call to %04X:%04X, where no XMS driver is", entry >> 16, entry & 0xFFFF);
  switch (registers->ax >> 8) {
    case 0x08: return QueryFree(registers);
    case 0x09: return Allocate(registers);
    case 0x0A: return Release(registers);
    case 0x0B:
      if (!moveRecord) Fault("XMS move without a move record (DS:SI)");
      return Move(registers, moveRecord);
    default: return Fail(registers, kNotImplemented);
  }
}

}  // namespace emu
