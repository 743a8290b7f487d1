// Stops a program at its #include of unistd.h with what to use instead
// (pc/dos/include/README.md).
#error "unistd.h: DOS programs have no POSIX layer; instead: FileOpen, FileRead, FileWrite and the Folder... calls (files/files.h)"
