// Stops a program at its #include of malloc.h with what to use instead
// (pc/dos/include/README.md).
#error "malloc.h: there is no C library for DOS programs; instead: new and delete or MemAlloc and MemFree (mem/memory.h) allocate, BlockAlloc holds large data, ProgramExit (pc/platform.h) ends the program"
