// The program's heap (mem/memory.h): first fit over one buffer of 16-byte
// units, each block headed by an 8-byte record, its neighbours merged when
// it is freed. Offsets and sizes are 16-bit unit counts, not pointers, so
// that the bookkeeping, and with it every success and failure, is the same
// with 16-bit offsets on DOS and 64-bit pointers on the host.
#include "mem/memory.h"
#include "mem/heap_storage.h"
#include "mem/program_new.h"
#undef new  // this file defines the allocation functions the macro names

#include "pc/platform.h"
#include "text/text.h"

namespace {

constexpr uint32_t Unit = 16;
constexpr uint32_t RecordBytes = 8;
// The first record starts 8 bytes into the buffer, so that every block's
// contents start on a 16-byte boundary.
constexpr uint32_t FirstRecord = Unit - RecordBytes;
constexpr uint16_t UsedMark = 0xA110;
constexpr uint16_t FreeMark = 0xF7EE;

// The record before each block's contents.
struct BlockRecord {
  uint16_t Units;          // the block's length with its record, in units
  uint16_t PreviousUnits;  // the length of the block before (0 for the first)
  uint16_t Mark;           // UsedMark or FreeMark
  uint16_t Check;          // Units ^ Mark: a record a program wrote over
                           // (past the end of its block) ends every walk
                           // along the chain there, instead of sending it
                           // astray
};
static_assert(sizeof(BlockRecord) == RecordBytes, "8-byte records");

bool Started = false;
uint16_t TotalUnits = 0;

BlockRecord* RecordAt(uint32_t unit) {
  return (BlockRecord*)(MemHeapStorage + FirstRecord + unit * Unit);
}

uint32_t UnitOf(const BlockRecord* record) {
  return (uint32_t)((const uint8_t*)record - (MemHeapStorage + FirstRecord)) / Unit;
}

void SetRecord(BlockRecord* record, uint16_t units, uint16_t previous, uint16_t mark) {
  record->Units = units;
  record->PreviousUnits = previous;
  record->Mark = mark;
  record->Check = (uint16_t)(units ^ mark);
}

// Where the block after the one at `unit` starts; the end of the heap
// after the last block, or at a record that was written over.
uint32_t NextUnit(uint32_t unit) {
  const BlockRecord* record = RecordAt(unit);
  if (record->Units == 0 || record->Check != (uint16_t)(record->Units ^ record->Mark))
    return TotalUnits;
  return unit + record->Units;
}

// The block after `unit`, or null at the end of the heap.
BlockRecord* NextRecord(uint32_t unit) {
  const uint32_t next = unit + RecordAt(unit)->Units;
  return next < TotalUnits ? RecordAt(next) : nullptr;
}

void Start() {
  if (Started) return;
  Started = true;
  const uint32_t capacity = MemHeapCapacity;
  const uint32_t units = capacity > FirstRecord ? (capacity - FirstRecord) / Unit : 0;
  TotalUnits = (uint16_t)(units > 0xFFFF ? 0xFFFF : units);
  if (TotalUnits > 0) SetRecord(RecordAt(0), TotalUnits, 0, FreeMark);
}

uint32_t PayloadBytes(uint16_t units) { return (uint32_t)units * Unit - RecordBytes; }

// The units a request needs, or 0 when it can never fit.
uint16_t UnitsFor(size_t bytes) {
  if (bytes > (size_t)TotalUnits * Unit) return 0;
  return (uint16_t)((bytes + RecordBytes + Unit - 1) / Unit);
}

void ReportRefusal(const char* what, size_t bytes) {
  if (!DebugReports) return;
  char line[128];
  FormatText(line, sizeof line,
             "out of memory: %s of %lu byte%s refused (largest free block %lu of the heap's %lu)",
             what, (unsigned long)bytes, bytes == 1 ? "" : "s", (unsigned long)MemLargestFree(),
             (unsigned long)MemHeapBytes());
  DebugReport(line);
}

void* Allocate(size_t bytes, const char* what) {
  Start();
  const uint16_t units = UnitsFor(bytes);
  if (units != 0) {
    for (uint32_t unit = 0; unit < TotalUnits; unit = NextUnit(unit)) {
      BlockRecord* record = RecordAt(unit);
      if (record->Mark != FreeMark || record->Units < units ||
          record->Check != (uint16_t)(record->Units ^ FreeMark))
        continue;
      const uint16_t rest = (uint16_t)(record->Units - units);
      if (rest > 0) {
        // The rest stays free as a block of its own; the block after it
        // learns its new neighbour's length.
        SetRecord(RecordAt(unit + units), rest, units, FreeMark);
        if (BlockRecord* after = NextRecord(unit + units)) after->PreviousUnits = rest;
      }
      SetRecord(record, units, record->PreviousUnits, UsedMark);
      return (uint8_t*)record + RecordBytes;
    }
  }
  ReportRefusal(what, bytes);
  return nullptr;
}

// The record of a block given out, or null (and a report) for any other
// pointer. The block is looked for along the chain of records, not
// trusted from the bytes before the pointer: those may be a program's own
// data, or the record of a block long merged into another.
BlockRecord* GivenOut(void* block) {
  Start();
  const uint8_t* p = (const uint8_t*)block;
  const uint8_t* first = MemHeapStorage + FirstRecord + RecordBytes;
  const uint8_t* end = MemHeapStorage + FirstRecord + (uint32_t)TotalUnits * Unit;
  bool freedTwice = false;
  if (p >= first && p < end && (uint32_t)(p - first) % Unit == 0) {
    const uint32_t wanted = (uint32_t)(p - first) / Unit;
    uint32_t unit = 0;
    while (unit < wanted) unit = NextUnit(unit);
    if (unit == wanted) {
      BlockRecord* record = RecordAt(unit);
      if (record->Mark == UsedMark) return record;
      freedTwice = true;
    }
  }
  if (DebugReports)
    DebugReport(freedTwice ? "a heap block is freed twice: the second free is ignored"
                           : "a pointer the heap did not give out is freed: ignored");
  return nullptr;
}

void Release(void* block) {
  if (block == nullptr) return;
  BlockRecord* record = GivenOut(block);
  if (record == nullptr) return;
  uint32_t unit = UnitOf(record);
  uint16_t units = record->Units;
  // Merge with a free block after, then with a free block before. The
  // records merged away are made void, so that a second free of a pointer
  // whose record is now inside a larger free block is refused too.
  if (BlockRecord* after = NextRecord(unit); after && after->Mark == FreeMark) {
    units = (uint16_t)(units + after->Units);
    SetRecord(after, 0, 0, 0);
  }
  uint16_t previous = record->PreviousUnits;
  if (previous != 0 && RecordAt(unit - previous)->Mark == FreeMark) {
    SetRecord(record, 0, 0, 0);
    unit -= previous;
    units = (uint16_t)(units + previous);
    previous = RecordAt(unit)->PreviousUnits;
  }
  SetRecord(RecordAt(unit), units, previous, FreeMark);
  if (unit + units < TotalUnits) RecordAt(unit + units)->PreviousUnits = units;
}

}  // namespace

void* MemAlloc(size_t bytes) { return Allocate(bytes, "MemAlloc"); }

void MemFree(void* block) { Release(block); }

size_t MemHeapBytes() { return MemHeapCapacity; }

size_t MemLargestFree() {
  Start();
  uint16_t largest = 0;
  for (uint32_t unit = 0; unit < TotalUnits; unit = NextUnit(unit))
    if (RecordAt(unit)->Mark == FreeMark && RecordAt(unit)->Units > largest)
      largest = RecordAt(unit)->Units;
  return largest ? PayloadBytes(largest) : 0;
}

size_t MemFreeBytes() {
  Start();
  size_t total = 0;
  for (uint32_t unit = 0; unit < TotalUnits; unit = NextUnit(unit))
    if (RecordAt(unit)->Mark == FreeMark) total += PayloadBytes(RecordAt(unit)->Units);
  return total;
}

void MemResetHeap() {
  Started = false;
  Start();
}

// The allocation functions of mem/program_new.h.
void* operator new(size_t bytes, MemNewTag) noexcept { return Allocate(bytes, "new"); }
void* operator new[](size_t bytes, MemNewTag) noexcept { return Allocate(bytes, "new[]"); }
void operator delete(void* block, MemNewTag) noexcept { Release(block); }
void operator delete[](void* block, MemNewTag) noexcept { Release(block); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }
void operator delete[](void* block, size_t) noexcept { Release(block); }
