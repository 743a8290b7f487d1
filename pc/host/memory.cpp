// pc/platform.h on the host, DOS memory: int 21h 48h, 49h, 4Ah and the far
// copies, answered by the emulated PC's DOS (pc/emu/dos_memory.cpp).
#include "pc/emu/bios.h"
#include "pc/platform.h"

uint16_t DosMemoryAllocate(uint16_t paragraphs, uint16_t* segment, uint16_t* largest) {
  return emu::DosMemoryAllocate(paragraphs, segment, largest);
}
uint16_t DosMemoryFree(uint16_t segment) { return emu::DosMemoryFree(segment); }
uint16_t DosMemoryResize(uint16_t segment, uint16_t paragraphs, uint16_t* largest) {
  return emu::DosMemoryResize(segment, paragraphs, largest);
}
void DosMemoryWrite(uint16_t segment, uint32_t offset, const void* source, uint16_t length) {
  emu::DosMemoryWrite(segment, offset, source, length);
}
void DosMemoryRead(void* destination, uint16_t segment, uint32_t offset, uint16_t length) {
  emu::DosMemoryRead(destination, segment, offset, length);
}
