// Stops a program at its #include of stdio.h with what to use instead
// (pc/dos/include/README.md).
#error "stdio.h: there is no C library for DOS programs; instead: FormatText (text/text.h) formats into a buffer, ConsolePrintLine (pc/platform.h) prints a line, DrawText (svga/raster.h) draws one, files/files.h reads and writes files"
