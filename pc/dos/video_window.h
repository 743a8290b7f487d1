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
// `rows` rows of `bytes` bytes, `pitch` apart, of 8- or 16-bit pixels:
// `value` is the pixel repeated in all four bytes (8 bits) or both halves
// (16), so the one to three bytes after the whole words are its low half
// and then its low byte. One loop with ES set once: a rectangle's rows
// inside one window, each a REP of words and its tail.
inline void VideoFillRowsBytes(uint16_t offset, uint32_t value, uint32_t bytes, uint32_t rows,
                               uint32_t pitch) {
  if (rows == 0) return;
  uint32_t di = offset, words = bytes >> 2, step = pitch - bytes, cx;
  uint8_t tail = (uint8_t)(bytes & 3);
  // ES back from DS at the end, not from the stack: the memory operands
  // may be addressed from SP.
  __asm__ volatile("pushw %%gs\n\tpopw %%es\n\tcld\n"
                   "1:\n\t"
                   "movl %[words], %%ecx\n\t"
                   "rep stosl %%eax, %%es:(%%edi)\n\t"
                   "testb $2, %[tail]\n\t"
                   "jz 2f\n\t"
                   "stosw %%ax, %%es:(%%edi)\n"
                   "2:\n\t"
                   "testb $1, %[tail]\n\t"
                   "jz 3f\n\t"
                   "stosb %%al, %%es:(%%edi)\n"
                   "3:\n\t"
                   "addl %[step], %%edi\n\t"
                   "decl %[rows]\n\t"
                   "jnz 1b\n\t"
                   "pushw %%ds\n\tpopw %%es"
                   : "+D"(di), "=&c"(cx), [rows] "+m"(rows)
                   : "a"(value), [words] "m"(words), [step] "m"(step), [tail] "m"(tail)
                   : "memory", "cc");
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
// A run of opaque text cells from window offset `offset` on, `bytes`
// bytes (8, 16, 24 or 32: eight pixels) wide and `rows` rows of `pitch`
// bytes high each, cell c showing the glyph of codes[c]: its row r is the
// table row (32 bytes apart in `table`) of the byte glyphs[codes[c] *
// height + r]. The whole run lies in the window, so the order of the
// stores is not seen: each cell is drawn from its last row up, the row
// count in CX (LOOP) indexing its glyph bytes. One loop with ES set once
// and its state in registers; a row is its glyph byte, the table row's
// address and its words' moves. The moves are eight in a row at 32 bits
// per pixel (the system's own depth) and two at 8; at 15, 16 and 24 bits
// the last bytes / 4 of a ladder of eight, entered by one jump (a REP's
// count would cost a load a row and need CX).
#define VIDEO_COPY_TABLE_CELLS 1
#define SVGAWIN_TABLE_CELLS(jump, moves)                                                   \
  "pushw %%gs\n\tpopw %%es\n\tcld\n"                                                      \
  "2:\n\t"                                                                                \
  "movl %[codes], %%eax\n\t"                                                              \
  "movzbl (%%eax), %%ebx\n\t"                                                             \
  "incl %%eax\n\t"                                                                        \
  "movl %%eax, %[codes]\n\t"                                                              \
  "imull %[height], %%ebx\n\t"                                                            \
  "addl %[glyphs], %%ebx\n\t"                                                             \
  "movl %[rows], %%ecx\n"                                                                 \
  "1:\n\t"                                                                                \
  "movzbl -1(%%ebx,%%ecx), %%eax\n\t"                                                     \
  "shll $5, %%eax\n\t"                                                                    \
  "leal (%%edx,%%eax), %%esi\n\t" jump                                                    \
  ".rept " moves "\n\tmovsl (%%esi), %%es:(%%edi)\n\t.endr\n"                              \
  "3:\n\t"                                                                                \
  "subl %[up], %%edi\n\t"                                                                 \
  "loop 1b\n\t"                                                                           \
  "addl %[next], %%edi\n\t"                                                               \
  "movl %[codes], %%eax\n\t"                                                              \
  "cmpl %[end], %%eax\n\t"                                                                \
  "jne 2b\n\t"                                                                            \
  "pushw %%ds\n\tpopw %%es"                                                               \
  : "+D"(di), "=&S"(si), "=&b"(bx), "=&c"(cx), "=&a"(ax), [codes] "+m"(at),                \
    [entry] "+m"(entry)                                                                   \
  : "d"((uint32_t)(uintptr_t)table), [up] "m"(up), [next] "m"(next), [end] "m"(end),       \
    [height] "m"(height), [glyphs] "m"(base), [rows] "m"(rows)                             \
  : "memory", "cc"
inline void VideoCopyTableCells(uint16_t offset, uint32_t pitch, const uint8_t* codes,
                                uint32_t count, const uint8_t* glyphs, uint32_t height,
                                uint32_t rows, const uint8_t* table, uint32_t bytes) {
  if (count == 0 || rows == 0) return;
  // From a cell's last row: `up` back to the row above after a row's
  // moves, `next` from above its first row to the next cell's last row.
  uint32_t di = offset + (rows - 1) * pitch;
  uint32_t up = pitch + bytes;
  uint32_t next = rows * pitch + bytes;
  uint32_t at = (uint32_t)(uintptr_t)codes;
  uint32_t end = at + count;
  uint32_t base = (uint32_t)(uintptr_t)glyphs;
  uint32_t si, bx, cx, ax;
  uint16_t entry = 0;  // no ladder
  if (bytes == 32) {
    __asm__ volatile(SVGAWIN_TABLE_CELLS("", "8"));
    return;
  }
  if (bytes == 8) {
    __asm__ volatile(SVGAWIN_TABLE_CELLS("", "2"));
    return;
  }
  // Each move is 3 bytes of code: the ladder is entered bytes / 4 moves
  // before its end.
  entry = (uint16_t)(3 * (bytes >> 2));
  __asm__ volatile("movw $3f, %%ax\n\tsubw %[entry], %%ax\n\tmovw %%ax, %[entry]\n\t"
                   SVGAWIN_TABLE_CELLS("jmpw *%[entry]\n\t", "8"));
}
#undef SVGAWIN_TABLE_CELLS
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
