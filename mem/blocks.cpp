// Blocks of large data (mem/memory.h): conventional memory from DOS and
// extended memory from the XMS driver behind one table of block numbers,
// reached by copies that are checked against the block before anything
// moves.
#include "mem/memory.h"

#include "pc/platform.h"
#include "xms/xms.h"

namespace {

struct BlockEntry {
  BlockPlace Place;  // BlockPlaceAny: the number is free
  uint16_t Name;     // the DOS segment or the XMS handle
  uint32_t Bytes;
};
BlockEntry Blocks[MaxBlocks] = {};

// Copies go in pieces a real-mode buffer address can span; even, for the
// XMS driver's moves.
constexpr uint32_t Piece = 32768;

BlockEntry* EntryOf(uint16_t block) {
  if (block == 0 || block > MaxBlocks || Blocks[block - 1].Place == BlockPlaceAny) return nullptr;
  return &Blocks[block - 1];
}

bool DriverPresent() { return XmsEntry != 0 || XmsDetect() != 0; }

// 16-byte multiples, at least 16; 0 when the size cannot be had at all.
uint32_t Rounded(uint32_t bytes) {
  if (bytes > 0xFFFFFFF0u) return 0;
  return bytes == 0 ? 16 : (bytes + 15) & ~15u;
}

BlockStatus AllocExtended(uint32_t bytes, uint16_t* name) {
  if (!DriverPresent()) return BlockNoDriver;
  *name = XmsAlloc(bytes);
  return *name != 0 ? BlockOk : BlockNoMemory;
}

BlockStatus AllocConventional(uint32_t bytes, uint16_t* name) {
  if (bytes / 16 > 0xFFFF) return BlockNoMemory;
  uint16_t largest = 0;
  const uint16_t error = DosMemoryAllocate((uint16_t)(bytes / 16), name, &largest);
  return error == 0 ? BlockOk : error == 8 ? BlockNoMemory : BlockFailed;
}

bool RangeInside(const BlockEntry& entry, uint32_t offset, uint32_t length) {
  return length <= entry.Bytes && offset <= entry.Bytes - length;
}

// One piece between a buffer and an extended block. The driver moves
// whole words, so an odd last byte goes through the word that starts at
// it: XmsAlloc's blocks are always longer than the size asked for, so
// that word lies inside the driver's block.
bool ExtendedPiece(uint16_t handle, uint32_t offset, uint8_t* buffer, uint32_t length,
                   bool toBlock) {
  const uint32_t even = length & ~1u;
  if (even > 0) {
    const uint32_t address = RealAddressOf(buffer, even);
    const bool moved = toBlock ? XmsMoveChecked(0, address, handle, offset, even)
                               : XmsMoveChecked(handle, offset, 0, address, even);
    if (!moved) return false;
  }
  if (even == length) return true;
  uint8_t word[2];
  const uint32_t at = offset + even, address = RealAddressOf(word, 2);
  if (!XmsMoveChecked(handle, at, 0, address, 2)) return false;
  if (!toBlock) {
    buffer[even] = word[0];
    return true;
  }
  word[0] = buffer[even];
  return XmsMoveChecked(0, address, handle, at, 2);
}

BlockStatus Copy(uint16_t block, uint32_t offset, uint8_t* buffer, uint32_t length, bool toBlock) {
  const BlockEntry* entry = EntryOf(block);
  if (entry == nullptr) return BlockBadNumber;
  if (!RangeInside(*entry, offset, length)) return BlockOutOfRange;
  for (uint32_t done = 0; done < length;) {
    const uint32_t piece = length - done < Piece ? length - done : Piece;
    if (entry->Place == BlockPlaceConventional) {
      if (toBlock) DosMemoryWrite(entry->Name, offset + done, buffer + done, (uint16_t)piece);
      else DosMemoryRead(buffer + done, entry->Name, offset + done, (uint16_t)piece);
    } else if (!ExtendedPiece(entry->Name, offset + done, buffer + done, piece, toBlock)) {
      return BlockFailed;
    }
    done += piece;
  }
  return BlockOk;
}

}  // namespace

BlockStatus BlockAlloc(uint32_t bytes, BlockPlace place, uint16_t* block) {
  *block = 0;
  BlockEntry* slot = nullptr;
  for (BlockEntry& entry : Blocks)
    if (entry.Place == BlockPlaceAny) {
      slot = &entry;
      break;
    }
  if (slot == nullptr) return BlockNoNumbers;
  const uint32_t rounded = Rounded(bytes);
  if (rounded == 0) return BlockNoMemory;
  uint16_t name = 0;
  BlockStatus status;
  BlockPlace got = place;
  if (place == BlockPlaceConventional) {
    status = AllocConventional(rounded, &name);
  } else {
    status = AllocExtended(rounded, &name);
    got = BlockPlaceExtended;
    if (place == BlockPlaceAny && status != BlockOk) {
      status = AllocConventional(rounded, &name);
      got = BlockPlaceConventional;
    }
  }
  if (status != BlockOk) return status;
  *slot = BlockEntry{got, name, rounded};
  *block = (uint16_t)(slot - Blocks + 1);
  return BlockOk;
}

BlockStatus BlockFree(uint16_t block) {
  BlockEntry* entry = EntryOf(block);
  if (entry == nullptr) return BlockBadNumber;
  const bool freed = entry->Place == BlockPlaceConventional ? DosMemoryFree(entry->Name) == 0
                                                            : XmsFree(entry->Name) == 1;
  if (!freed) return BlockFailed;
  *entry = BlockEntry{};
  return BlockOk;
}

BlockStatus BlockResize(uint16_t block, uint32_t bytes) {
  BlockEntry* entry = EntryOf(block);
  if (entry == nullptr) return BlockBadNumber;
  const uint32_t rounded = Rounded(bytes);
  if (rounded == 0) return BlockNoMemory;
  if (entry->Place == BlockPlaceConventional) {
    if (rounded / 16 > 0xFFFF) return BlockNoMemory;
    uint16_t largest = 0;
    const uint16_t error = DosMemoryResize(entry->Name, (uint16_t)(rounded / 16), &largest);
    if (error != 0) return error == 8 ? BlockNoMemory : BlockFailed;
  } else {
    // The driver layer has no resize: a new block, the contents moved over
    // (both sizes are multiples of 16, so the move is of whole words), the
    // old block freed.
    const uint16_t handle = XmsAlloc(rounded);
    if (handle == 0) return BlockNoMemory;
    const uint32_t kept = rounded < entry->Bytes ? rounded : entry->Bytes;
    if (!XmsMoveChecked(entry->Name, 0, handle, 0, kept)) {
      XmsFree(handle);
      return BlockFailed;
    }
    XmsFree(entry->Name);
    entry->Name = handle;
  }
  entry->Bytes = rounded;
  return BlockOk;
}

BlockStatus BlockWrite(uint16_t block, uint32_t offset, const void* source, uint32_t length) {
  return Copy(block, offset, (uint8_t*)source, length, true);
}

BlockStatus BlockRead(uint16_t block, uint32_t offset, void* destination, uint32_t length) {
  return Copy(block, offset, (uint8_t*)destination, length, false);
}

uint32_t BlockBytes(uint16_t block) {
  const BlockEntry* entry = EntryOf(block);
  return entry ? entry->Bytes : 0;
}

BlockPlace BlockPlaceOf(uint16_t block) {
  const BlockEntry* entry = EntryOf(block);
  return entry ? entry->Place : BlockPlaceAny;
}

void ResetBlocks() {
  for (BlockEntry& entry : Blocks) entry = BlockEntry{};
}
