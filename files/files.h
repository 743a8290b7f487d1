// Files and folders for programs: open, read, write, seek, size and close
// files; delete and rename them; make, remove and change folders; list a
// folder; the current drive and folder. The same calls on DOS (int 21h),
// on the emulated PC of the host and in the browser (pc/platform.h).
//
// Contract.
// - Plain records and free procedures. Every call that can fail returns a
//   FileError: 0 (FileOk) or the code DOS gives (the constants below), the
//   same on every platform. Nothing is reported otherwise; out-values are
//   written only on success, unless a call says otherwise.
// - Names follow DOS's 8.3 rules everywhere: upper case, a base of at most
//   8 and an extension of at most 3 characters (longer ones are cut, as DOS
//   cuts them), folders split by '\' (or '/'), an optional drive "C:".
//   Names DOS refuses give the errors DOS gives for them (the emulated PC
//   also refuses characters beyond ASCII, which a host name would have to
//   spell in some code page of its own).
// - On the host the program's drive C: is one host folder (the front-end's
//   --files DIR, by default the current one) and nothing outside it can be
//   reached: ".." above its top, another drive, a device name (CON, NUL,
//   AUX, PRN, COMn, LPTn) and a link leading out are each as missing (2 for
//   a file, 3 for a path). Host files whose names are not 8.3 names are not
//   listed and cannot be opened. A file the program writes is dated by the
//   emulated clock (1 January 2000 while the clock is the virtual one).
// - FileWrite writes what fits: a full disk gives FileErrorDiskFull with
//   *written saying how much went (DOS itself reports no error code there).
//   A write of 0 bytes cuts the file, or extends it, to the position.
// - FolderFindFirst / FolderFindNext list the entries matching a pattern
//   with DOS's wildcards ("*.TXT", "A?.*"; "*.*" is every entry, "*" those
//   without an extension): files always, folders, hidden and system files
//   when asked for by `attributes`; "." and ".." in every folder but the
//   top. The search's state lives in its FolderSearch record, so searches
//   may interleave. The end is FileErrorNoMoreFiles.
// - Handles are DOS's: at most 15 files open at once (FileErrorNoHandles).
#pragma once

#include <stdint.h>

typedef uint16_t FileError;
constexpr FileError FileOk = 0;
constexpr FileError FileErrorInvalidFunction = 0x01;  // a seek origin beyond 2
constexpr FileError FileErrorNotFound = 0x02;         // no such file
constexpr FileError FileErrorPathNotFound = 0x03;     // a folder on the way is missing
constexpr FileError FileErrorNoHandles = 0x04;        // too many files open
constexpr FileError FileErrorAccessDenied = 0x05;     // read-only, a folder, exists, not empty
constexpr FileError FileErrorInvalidHandle = 0x06;
constexpr FileError FileErrorInvalidAccess = 0x0C;    // an open mode beyond FileModeReadWrite
constexpr FileError FileErrorInvalidDrive = 0x0F;
constexpr FileError FileErrorCurrentFolder = 0x10;    // removing the current folder
constexpr FileError FileErrorNotSameDrive = 0x11;     // a rename to another drive
constexpr FileError FileErrorNoMoreFiles = 0x12;      // a listing's end
constexpr FileError FileErrorWriteFault = 0x1D;       // the device failed the write
constexpr FileError FileErrorReadFault = 0x1E;        // the device failed the read
constexpr FileError FileErrorDiskFull = 0x27;         // a write stopped short

// Open modes.
constexpr uint8_t FileModeRead = 0;
constexpr uint8_t FileModeWrite = 1;
constexpr uint8_t FileModeReadWrite = 2;

// Seek origins.
constexpr uint8_t FileFromStart = 0;
constexpr uint8_t FileFromCurrent = 1;
constexpr uint8_t FileFromEnd = 2;

// Attributes of an entry, and what a listing asks for.
constexpr uint8_t FileReadOnly = 0x01;
constexpr uint8_t FileHidden = 0x02;
constexpr uint8_t FileSystem = 0x04;
constexpr uint8_t FileFolder = 0x10;
constexpr uint8_t FileArchive = 0x20;

// A path of DOS, with its NUL, is at most this long.
constexpr uint16_t FilePathBytes = 128;

// Opens an existing file; *handle names it until FileClose.
FileError FileOpen(const char* path, uint8_t mode, uint16_t* handle);
// Makes the file, or empties an existing one, and opens it for reading and
// writing. attributes: 0 or FileReadOnly (kept for later opens).
FileError FileCreate(const char* path, uint8_t attributes, uint16_t* handle);
// Up to `bytes` from the position; *read is 0 at the end of the file.
FileError FileRead(uint16_t handle, void* buffer, uint16_t bytes, uint16_t* read);
FileError FileWrite(uint16_t handle, const void* data, uint16_t bytes, uint16_t* written);
// Moves the position to offset from `origin`; *position gets the new one
// (may be null).
FileError FileSeek(uint16_t handle, int32_t offset, uint8_t origin, uint32_t* position);
// The file's size; the position is kept.
FileError FileSize(uint16_t handle, uint32_t* size);
FileError FileClose(uint16_t handle);
FileError FileDelete(const char* path);
// Renames or moves a file (or renames a folder) on the same drive; the new
// name must not exist.
FileError FileRename(const char* from, const char* to);

FileError FolderMake(const char* path);
// The folder must be empty and not the current one.
FileError FolderRemove(const char* path);
FileError FolderChange(const char* path);
// The current folder as a full path, "C:\" or "C:\SUB\DEEPER", in
// `path` of FilePathBytes bytes.
FileError FolderCurrent(char* path);
// The current drive's letter: 'C' on the emulated PC.
char DriveCurrent();

// One entry of a listing. Date and Time are DOS's packed fields (the
// procedures below take them apart).
struct FolderEntry {
  char Name[13];  // "README.TXT", "SUB", "..", NUL-terminated
  uint8_t Attributes;
  uint32_t Size;  // 0 for a folder
  uint16_t Date;  // bits 15-9 year - 1980, 8-5 month, 4-0 day
  uint16_t Time;  // bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2
};

// The state of one listing (DOS's disk transfer area).
struct FolderSearch {
  uint8_t Area[43];
};

// The first entry of `pattern` ("C:\SUB\*.TXT", "*.*") with at most the
// attributes FileHidden, FileSystem and FileFolder of `attributes`.
FileError FolderFindFirst(FolderSearch* search, const char* pattern, uint8_t attributes,
                          FolderEntry* entry);
FileError FolderFindNext(FolderSearch* search, FolderEntry* entry);

inline uint16_t EntryYear(const FolderEntry& e) { return (uint16_t)(1980 + (e.Date >> 9)); }
inline uint8_t EntryMonth(const FolderEntry& e) { return (uint8_t)((e.Date >> 5) & 15); }
inline uint8_t EntryDay(const FolderEntry& e) { return (uint8_t)(e.Date & 31); }
inline uint8_t EntryHour(const FolderEntry& e) { return (uint8_t)(e.Time >> 11); }
inline uint8_t EntryMinute(const FolderEntry& e) { return (uint8_t)((e.Time >> 5) & 63); }
inline uint8_t EntrySecond(const FolderEntry& e) { return (uint8_t)((e.Time & 31) * 2); }
