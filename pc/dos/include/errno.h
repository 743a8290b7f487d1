// Stops a program at its #include of errno.h with what to use instead
// (pc/dos/include/README.md).
#error "errno.h: there is no C library for DOS programs; instead: the calls of svgawin return their statuses"
