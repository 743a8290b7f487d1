// pc/platform.h on DOS, DOS memory: int 21h 48h, 49h, 4Ah, and the far
// copies between the program's data segment and the blocks DOS gave.
#include "pc/dos/dos.h"

namespace {

// DOS's answer: 0, or its error code from AX when the carry is set.
uint16_t Answer(const DosRegisters& r) { return (r.flags & DosCarryFlag) ? r.ax : 0; }

// segment:0 + offset as a segment and an offset below 16, so that a copy
// of up to 65,520 bytes stays inside one segment.
void Normalise(uint16_t segment, uint32_t offset, uint16_t* farSegment, uint32_t* farOffset) {
  const uint32_t linear = ((uint32_t)segment << 4) + offset;
  *farSegment = (uint16_t)(linear >> 4);
  *farOffset = linear & 15;
}

}  // namespace

uint16_t DosMemoryAllocate(uint16_t paragraphs, uint16_t* segment, uint16_t* largest) {
  DosRegisters r = {};
  r.ax = 0x4800;
  r.bx = paragraphs;
  DosInterrupt(0x21, &r);
  const uint16_t error = Answer(r);
  if (error == 0) *segment = r.ax;
  else *largest = r.bx;
  return error;
}

uint16_t DosMemoryFree(uint16_t segment) {
  DosRegisters r = {};
  r.ax = 0x4900;
  r.es = segment;
  DosInterrupt(0x21, &r);
  return Answer(r);
}

uint16_t DosMemoryResize(uint16_t segment, uint16_t paragraphs, uint16_t* largest) {
  DosRegisters r = {};
  r.ax = 0x4A00;
  r.bx = paragraphs;
  r.es = segment;
  DosInterrupt(0x21, &r);
  const uint16_t error = Answer(r);
  if (error != 0) *largest = r.bx;
  return error;
}

void DosMemoryWrite(uint16_t segment, uint32_t offset, const void* source, uint16_t length) {
  uint16_t farSegment;
  uint32_t di;
  Normalise(segment, offset, &farSegment, &di);
  uint32_t si = DosOffsetOf(source);
  uint32_t count = length;
  // ES is the far segment for the copy alone: the compiled code assumes
  // ES = DS everywhere else.
  __asm__ volatile("pushw %%es\n\tmovw %w3, %%es\n\tcld\n\t"
                   "rep movsb (%%esi), %%es:(%%edi)\n\tpopw %%es"
                   : "+S"(si), "+D"(di), "+c"(count)
                   : "r"(farSegment)
                   : "memory", "cc");
}

void DosMemoryRead(void* destination, uint16_t segment, uint32_t offset, uint16_t length) {
  uint16_t farSegment;
  uint32_t farOffset;
  Normalise(segment, offset, &farSegment, &farOffset);
  // The far read the platform already has for real-mode addresses.
  CopyFromRealAddress(destination, ((uint32_t)farSegment << 16) | farOffset, length);
}
