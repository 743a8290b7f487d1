// Stops a program at its #include of signal.h with what to use instead
// (pc/dos/include/README.md).
#error "signal.h: there is no C library for DOS programs; instead: one flow of control; the mouse driver's handler is the only interrupt-time code"
