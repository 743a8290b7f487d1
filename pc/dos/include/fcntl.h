// Stops a program at its #include of fcntl.h with what to use instead
// (pc/dos/include/README.md).
#error "fcntl.h: DOS programs have no POSIX layer; instead: FileOpen, FileRead, FileWrite, FileSeek, FileClose (files/files.h)"
