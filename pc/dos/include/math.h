// Stops a program at its #include of math.h with what to use instead
// (pc/dos/include/README.md).
#error "math.h: there is no C library for DOS programs and no maths library; instead: integer arithmetic"
