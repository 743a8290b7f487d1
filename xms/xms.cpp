// The XMS driver layer: detection, blocks, and moves through the driver.
#include "xms/xms.h"

#include "pc/platform.h"
#include "xms/block_moves.h"

uint32_t XmsEntry = 0;
ExtMemMoveStruct XmsMoveRecord = {};

namespace {

constexpr uint16_t FunctionQueryFree = 0x08;
constexpr uint16_t FunctionAllocate = 0x09;
constexpr uint16_t FunctionFree = 0x0A;
constexpr uint16_t FunctionMove = 0x0B;

// The blocks this layer allocated and their sizes. A driver's handles are
// opaque, so the size of a block can only be known from its allocation;
// with it every move can be checked against the end of its block before it
// is made. The system holds five blocks at most (the directory and the four
// outline strips); drivers usually offer 32 handles.
constexpr uint16_t MaxTrackedBlocks = 32;
struct TrackedBlock {
  uint16_t Handle;  // 0 = slot free
  uint16_t Kilobytes;
};
TrackedBlock TrackedBlocks[MaxTrackedBlocks] = {};

TrackedBlock* FindBlock(uint16_t handle) {
  if (handle == 0) return nullptr;
  for (TrackedBlock& block : TrackedBlocks)
    if (block.Handle == handle) return &block;
  return nullptr;
}

// True when a driver entry point is known, detecting once more if not.
bool DriverReady() {
  if (XmsEntry == 0) XmsDetect();
  return XmsEntry != 0;
}

void CallDriver(XmsRegisters* registers, const void* moveRecord) {
  XmsCallDriver(XmsEntry, registers, moveRecord);
}

}  // namespace

void ResetXms() {
  XmsEntry = 0;
  XmsMoveRecord = ExtMemMoveStruct{};
  for (TrackedBlock& block : TrackedBlocks) block = TrackedBlock{};
  ResetScreenTransfers();
}

uint32_t XmsBlockBytes(uint16_t handle) {
  const TrackedBlock* block = FindBlock(handle);
  return block ? uint32_t(block->Kilobytes) << 10 : 0;
}

bool XmsRangeInBlock(uint16_t handle, uint32_t offset, uint32_t length) {
  const uint32_t size = XmsBlockBytes(handle);
  return size != 0 && length <= size && offset <= size - length;
}

bool XmsDriverMove(const ExtMemMoveStruct* record) {
  if (!DriverReady()) return false;
  if (record->SourceHandle != 0 &&
      !XmsRangeInBlock(record->SourceHandle, record->SourceOffset,
                       record->Length))
    return false;
  if (record->DestHandle != 0 &&
      !XmsRangeInBlock(record->DestHandle, record->DestOffset, record->Length))
    return false;
  XmsRegisters registers = {uint16_t(FunctionMove << 8), 0, 0};
  CallDriver(&registers, record);
  return registers.ax == 1;
}

int16_t XmsDetect() {
  if (MultiplexXmsInstalled() != 0x80) return 0;
  XmsEntry = MultiplexXmsEntry();
  return -1;
}

uint16_t XmsAlloc(uint32_t size) {
  if (!DriverReady()) return 0;
  const uint32_t kilobytes = (size >> 10) + 1;
  // The driver takes the size in 16 bits; a larger request would silently
  // become a small block, so it is refused instead.
  if (kilobytes > 0xFFFF) return 0;
  TrackedBlock* slot = nullptr;
  for (TrackedBlock& block : TrackedBlocks)
    if (block.Handle == 0) { slot = &block; break; }
  if (slot == nullptr) return 0;

  XmsRegisters registers = {uint16_t(FunctionAllocate << 8), 0,
                            uint16_t(kilobytes)};
  CallDriver(&registers, nullptr);
  // After a refusal DX holds whatever the driver left there, possibly the
  // handle of a live block; only a success yields a handle.
  if (registers.ax != 1 || registers.dx == 0) return 0;
  // A handle the driver hands out is free in its eyes, whatever an older
  // record here says (a block freed behind this layer's back).
  if (TrackedBlock* stale = FindBlock(registers.dx)) slot = stale;
  slot->Handle = registers.dx;
  slot->Kilobytes = uint16_t(kilobytes);
  return registers.dx;
}

uint16_t XmsFree(uint16_t handle) {
  if (!DriverReady() || handle == 0) return 0;
  XmsRegisters registers = {uint16_t(FunctionFree << 8), 0, handle};
  CallDriver(&registers, nullptr);
  if (registers.ax == 1) {
    if (TrackedBlock* block = FindBlock(handle)) *block = TrackedBlock{};
  }
  return registers.ax;
}

uint32_t XmsQueryFree() {
  if (!DriverReady()) return 0;
  XmsRegisters registers = {uint16_t(FunctionQueryFree << 8), 0, 0};
  CallDriver(&registers, nullptr);
  return uint32_t(registers.dx >> 6) << 16;
}

void XmsWrite(uint16_t handle, uint32_t address, uint32_t length,
              uint32_t offset) {
  if (handle == 0) return;  // no block: never a conventional-memory copy
  XmsMoveRecord = {length, 0, address, handle, offset};
  XmsDriverMove(&XmsMoveRecord);
}

void XmsRead(uint16_t handle, uint32_t address, uint32_t length,
             uint32_t offset) {
  if (handle == 0) return;
  XmsMoveRecord = {length, handle, offset, 0, address};
  XmsDriverMove(&XmsMoveRecord);
}

void XmsMove(uint16_t sourceHandle, uint32_t sourceOffset,
             uint16_t destHandle, uint32_t destOffset, uint32_t length) {
  XmsMoveRecord = {length, sourceHandle, sourceOffset, destHandle, destOffset};
  XmsDriverMove(&XmsMoveRecord);
}

bool XmsMoveChecked(uint16_t sourceHandle, uint32_t sourceOffset,
                    uint16_t destHandle, uint32_t destOffset, uint32_t length) {
  XmsMoveRecord = {length, sourceHandle, sourceOffset, destHandle, destOffset};
  return XmsDriverMove(&XmsMoveRecord);
}
