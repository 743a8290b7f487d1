// Stops a program at its #include of locale.h with what to use instead
// (pc/dos/include/README.md).
#error "locale.h: there is no C library for DOS programs; instead: texts are bytes of the DOS code page"
