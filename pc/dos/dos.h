// Internals of the real-mode platform, shared by pc/dos and its own
// programs (tests, the font dump). The core never includes this header; it
// reaches the machine only through pc/platform.h.
//
// Memory model: one code segment and one data segment of up to 64 KB each;
// a program whose code does not fit one segment has a second code segment
// for the toolkit's movable code (tools/elf_to_mz/far_code.h), entered by
// far transfers, with the platform and everything here in the first.
// SS = DS = ES = the data segment for the whole run (the compiler assumes
// ES = DS for string instructions), GS = A000h for the video window, FS is
// free for a short far access. Pointers are 32-bit values whose upper half
// is zero: the offset in the data segment (or, for functions, in the code
// segment).
#pragma once

#include <stdint.h>

#include "pc/platform.h"

// Register set of one interrupt or far call. Loaded before the call, stored
// back afterwards (flags included); DS is always the program's own.
struct DosRegisters {
  uint16_t ax, bx, cx, dx, si, di, bp, es;
  uint16_t flags;
};
constexpr uint16_t DosCarryFlag = 0x0001;
constexpr uint16_t DosZeroFlag = 0x0040;

// The assembly routines and their callers pass arguments on the stack,
// whatever convention the compiled code uses (the toolchain passes the
// first three in registers: -mregparm=3).
#define DOS_STACK_ARGUMENTS __attribute__((regparm(0)))

// Code that runs once a program or a mode starts, or on the way out
// (mode setting, the mouse driver's set-up, messages, the exit): built for
// the fewest bytes, since the first 64 KB code segment is shared by the
// toolkit and the program, and these buy no speed.
#define DOS_RARELY_RUN __attribute__((minsize))
// The same for every function between the two: whole sections of such code,
// like the DOS file calls, whose time goes to DOS itself.
#define DOS_RARELY_RUN_BEGIN \
  _Pragma("clang attribute push(__attribute__((minsize)), apply_to = function)")
#define DOS_RARELY_RUN_END _Pragma("clang attribute pop")

extern "C" {
// vector is one of 10h, 16h, 21h, 2Fh, 33h; any other value calls far to
// DosFarCallTarget (segment in the high, offset in the low 16 bits).
DOS_STACK_ARGUMENTS void DosInterrupt(uint8_t vector, DosRegisters* registers);
extern uint32_t DosFarCallTarget;
// The window function of the mode set last (segment high, offset low), 0
// when it has none or no VBE mode is set; DosMoveWindow far-calls it.
extern uint32_t DosWindowFunction;
DOS_STACK_ARGUMENTS void DosMoveWindow(uint32_t window, uint32_t position);

// Set by the start-up code.
extern uint16_t DosDataSegment;
extern uint16_t DosCodeSegment;
extern uint16_t DosPspSegment;

// The entry the mouse driver far-calls; it runs DosMouseDispatch, which
// calls DosMouseHandler, on a private stack with the program's data segment.
void DosMouseEntry();
DOS_STACK_ARGUMENTS void DosMouseDispatch(uint32_t condition, uint32_t buttons, uint32_t x,
                                          uint32_t y);
extern MouseDriverHandler DosMouseHandler;
extern uint8_t DosMouseBusy;
}

// Each DOS program of this project defines this; its result is the exit
// code.
uint8_t DosProgramMain();

// Offset of a buffer of the program's own in the data segment.
inline uint16_t DosOffsetOf(const void* pointer) {
  return (uint16_t)(uintptr_t)pointer;
}

// File output for the tools (int 21h 3Ch, 40h, 3Eh). Name is an ASCIIZ
// path; the result is false when DOS refused.
bool DosWriteFile(const char* name, const void* data, uint16_t bytes);

// The low word of the BIOS tick count (0040:006Ch, 18.2 a second).
uint16_t DosBiosTicks();
