// Stops a program at its #include of assert.h with what to use instead
// (pc/dos/include/README.md).
#error "assert.h: there is no C library for DOS programs; instead: test and handle the case; a host debug build can name it with DebugReport (pc/platform.h)"
