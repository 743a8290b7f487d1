// The heap's storage, defined once in every program by its entry
// (frontend/program_main.cpp, frontend/dos/program_main.cpp,
// web/program_main.cpp) with the size the build gives it:
//   SVGAWIN_HEAP_STORAGE(SVGAWIN_HEAP_BYTES);
// On DOS the array is zero data of its own section, which the linker
// script places last in the data segment (pc/dos/dos.ld) and the DOS link
// reports as the heap; a program that never allocates loses it to the
// linker's garbage collection and pays nothing.
#pragma once

#include <stdint.h>

#ifndef SVGAWIN_HEAP_BYTES
#define SVGAWIN_HEAP_BYTES 8192
#endif

extern uint8_t MemHeapStorage[];
extern const uint32_t MemHeapCapacity;

#if defined(PLATFORM_DOS)
#define SVGAWIN_HEAP_SECTION __attribute__((section(".heap")))
#else
#define SVGAWIN_HEAP_SECTION
#endif

#define SVGAWIN_HEAP_STORAGE(bytes)                                                      \
  alignas(16) SVGAWIN_HEAP_SECTION uint8_t MemHeapStorage[(bytes) > 0 ? (bytes) : 16];   \
  extern const uint32_t MemHeapCapacity = (bytes)
