// Stops a program at its #include of setjmp.h with what to use instead
// (pc/dos/include/README.md).
#error "setjmp.h: there is no C library for DOS programs; instead: return statuses up the calls"
