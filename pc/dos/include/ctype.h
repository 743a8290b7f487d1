// Stops a program at its #include of ctype.h with what to use instead
// (pc/dos/include/README.md).
#error "ctype.h: there is no C library for DOS programs; instead: CharToUpper (text/text.h); compare characters with their codes"
