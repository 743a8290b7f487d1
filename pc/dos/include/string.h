// Stops a program at its #include of string.h with what to use instead
// (pc/dos/include/README.md).
#error "string.h: there is no C library for DOS programs; instead: TextLength, TextCopy, TextAppend, TextCompare, TextFindChar, TextToUpper (text/text.h)"
