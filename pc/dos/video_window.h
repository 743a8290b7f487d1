// DOS definitions of the video window procedures declared in pc/platform.h.
// The start-up code loads GS with A000h once; the compiler never touches FS
// or GS, and every BIOS or driver call puts GS back (DosInterrupt saves it:
// some video BIOSes use it), so every access is a single GS-prefixed move.
// Block operations borrow ES (string instructions store through ES:EDI)
// and put it back.
// Offsets travel in 32-bit registers with their upper half zero, so the
// 32-bit addressing form (one address-size prefix) is always in range.
#pragma once

#include <stdint.h>

inline uint8_t VideoRead8(uint16_t offset) {
  uint8_t value;
  __asm__ volatile("movb %%gs:(%1), %0" : "=q"(value) : "r"((uint32_t)offset) : "memory");
  return value;
}
inline uint16_t VideoRead16(uint16_t offset) {
  uint16_t value;
  __asm__ volatile("movw %%gs:(%1), %0" : "=r"(value) : "r"((uint32_t)offset) : "memory");
  return value;
}
inline uint32_t VideoRead32(uint16_t offset) {
  uint32_t value;
  __asm__ volatile("movl %%gs:(%1), %0" : "=r"(value) : "r"((uint32_t)offset) : "memory");
  return value;
}
inline void VideoWrite8(uint16_t offset, uint8_t value) {
  __asm__ volatile("movb %0, %%gs:(%1)" : : "q"(value), "r"((uint32_t)offset) : "memory");
}
inline void VideoWrite16(uint16_t offset, uint16_t value) {
  __asm__ volatile("movw %0, %%gs:(%1)" : : "r"(value), "r"((uint32_t)offset) : "memory");
}
inline void VideoWrite32(uint16_t offset, uint32_t value) {
  __asm__ volatile("movl %0, %%gs:(%1)" : : "r"(value), "r"((uint32_t)offset) : "memory");
}
inline void VideoFill8(uint16_t offset, uint8_t value, uint32_t count) {
  uint32_t di = offset;
  __asm__ volatile("pushw %%es\n\tpushw %%gs\n\tpopw %%es\n\tcld\n\t"
                   "rep stosb %%al, %%es:(%%edi)\n\tpopw %%es"
                   : "+D"(di), "+c"(count) : "a"(value) : "memory", "cc");
}
inline void VideoFill16(uint16_t offset, uint16_t value, uint32_t count) {
  uint32_t di = offset;
  __asm__ volatile("pushw %%es\n\tpushw %%gs\n\tpopw %%es\n\tcld\n\t"
                   "rep stosw %%ax, %%es:(%%edi)\n\tpopw %%es"
                   : "+D"(di), "+c"(count) : "a"(value) : "memory", "cc");
}
inline void VideoFill32(uint16_t offset, uint32_t value, uint32_t count) {
  uint32_t di = offset;
  __asm__ volatile("pushw %%es\n\tpushw %%gs\n\tpopw %%es\n\tcld\n\t"
                   "rep stosl %%eax, %%es:(%%edi)\n\tpopw %%es"
                   : "+D"(di), "+c"(count) : "a"(value) : "memory", "cc");
}
inline void VideoFillRows32(uint16_t offset, uint32_t value, uint32_t count, uint32_t rows,
                            uint32_t pitch) {
  for (uint32_t at = offset; rows != 0; --rows, at += pitch)
    VideoFill32((uint16_t)at, value, count);
}
// Copies go four bytes a step, then the one to three left: a rep iteration
// costs the same whatever its width on the emulators and on most CPUs.
inline void VideoCopyIn(uint16_t offset, const void* source, uint32_t bytes) {
  uint32_t di = offset;
  uint32_t si = (uint32_t)(uintptr_t)source;
  uint32_t words = bytes >> 2;
  // ES is the data segment again from DS (they are one segment): the stack
  // stays where the compiler left it, for operands it addresses there.
  __asm__ volatile("pushw %%gs\n\tpopw %%es\n\tcld\n\t"
                   "rep movsl (%%esi), %%es:(%%edi)\n\tmovl %3, %%ecx\n\t"
                   "rep movsb (%%esi), %%es:(%%edi)\n\tpushw %%ds\n\tpopw %%es"
                   : "+D"(di), "+S"(si), "+c"(words) : "rm"(bytes & 3) : "memory", "cc");
}
// Rows of 32 bytes, `pitch` apart from `offset` down, row r copied from
// table + 32 * bits[r]: the glyph rows of opaque 32-bit text, one block of
// the glyph-row table each. One loop with ES set once, its state in
// registers. All rows lie in the window.
#define VIDEO_COPY_TABLE_ROWS32 1
inline void VideoCopyTableRows32(uint16_t offset, uint32_t pitch, const uint8_t* bits,
                                 uint32_t rows, const uint8_t* table) {
  if (rows == 0) return;
  uint32_t di = offset;
  uint32_t step = pitch - 32;
  uint32_t bx = (uint32_t)(uintptr_t)bits;
  uint32_t si, cx, ax;
  __asm__ volatile("pushw %%gs\n\tpopw %%es\n\tcld\n"
                   "1:\n\t"
                   "movzbl (%%ebx), %%eax\n\t"
                   "incl %%ebx\n\t"
                   "shll $5, %%eax\n\t"
                   "leal (%%edx,%%eax), %%esi\n\t"
                   "movl $8, %%ecx\n\t"
                   "rep movsl (%%esi), %%es:(%%edi)\n\t"
                   "addl %[step], %%edi\n\t"
                   "decl %[rows]\n\t"
                   "jnz 1b\n\t"
                   "pushw %%ds\n\tpopw %%es"
                   : "+D"(di), "+b"(bx), "=&S"(si), "=&c"(cx), "=&a"(ax), [rows] "+m"(rows)
                   : "d"((uint32_t)(uintptr_t)table), [step] "m"(step)
                   : "memory", "cc");
}
inline void VideoCopyInKeyed32(uint16_t offset, const void* source, uint32_t count,
                               uint32_t key) {
  const uint8_t* from = (const uint8_t*)source;
  for (uint32_t i = 0; i < count; ++i, from += 4, offset = (uint16_t)(offset + 4)) {
    uint32_t value;
    __builtin_memcpy(&value, from, 4);
    if (value != key) VideoWrite32(offset, value);
  }
}
// Bytes from one place in the window to another (the two runs do not
// overlap): DS and ES both the window's for the copy.
inline void VideoMoveWithin(uint16_t to, uint16_t from, uint32_t bytes) {
  uint32_t di = to;
  uint32_t si = from;
  uint32_t words = bytes >> 2;
  uint32_t rest = bytes & 3;  // in a register: DS is the window's meanwhile
  __asm__ volatile("pushw %%ds\n\tpushw %%gs\n\tpopw %%ds\n\tpushw %%gs\n\tpopw %%es\n\tcld\n\t"
                   "rep movsl (%%esi), %%es:(%%edi)\n\tmovl %3, %%ecx\n\t"
                   "rep movsb (%%esi), %%es:(%%edi)\n\tpopw %%ds\n\tpushw %%ds\n\tpopw %%es"
                   : "+D"(di), "+S"(si), "+c"(words) : "r"(rest) : "memory", "cc");
}
inline void VideoCopyOut(void* destination, uint16_t offset, uint32_t bytes) {
  uint32_t di = (uint32_t)(uintptr_t)destination;
  uint32_t si = offset;
  uint32_t words = bytes >> 2;
  uint32_t rest = bytes & 3;  // in a register: DS is the window's meanwhile
  __asm__ volatile("pushw %%ds\n\tpushw %%gs\n\tpopw %%ds\n\tcld\n\t"
                   "rep movsl (%%esi), %%es:(%%edi)\n\tmovl %3, %%ecx\n\t"
                   "rep movsb (%%esi), %%es:(%%edi)\n\tpopw %%ds"
                   : "+D"(di), "+S"(si), "+c"(words) : "r"(rest) : "memory", "cc");
}
