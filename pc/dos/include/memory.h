// Stops a program at its #include of memory.h with what to use instead
// (pc/dos/include/README.md).
#error "memory.h: there is no C library for DOS programs; instead: TextLength, TextCopy, TextAppend, TextCompare, TextFindChar, TextToUpper (text/text.h)"
