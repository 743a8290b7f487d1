// Stops a program at its #include of time.h with what to use instead
// (pc/dos/include/README.md).
#error "time.h: there is no C library for DOS programs; instead: GetTimeOfDay (pc/platform.h) reads the clock"
