// Stops a program at its #include of strings.h with what to use instead
// (pc/dos/include/README.md).
#error "strings.h: there is no C library for DOS programs; instead: TextLength, TextCopy, TextAppend, TextCompare, TextFindChar, TextToUpper (text/text.h)"
