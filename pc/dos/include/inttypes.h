// Stops a program at its #include of inttypes.h with what to use instead
// (pc/dos/include/README.md).
#error "inttypes.h: there is no C library for DOS programs; instead: <stdint.h> for the types, FormatText (text/text.h) with %ld and %lu to print them"
