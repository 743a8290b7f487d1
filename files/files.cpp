// Files and folders over the platform's DOS calls (pc/platform.h): each
// procedure is one call, or two where DOS needs them (a search sets its
// transfer area first, a size seeks to the end and back).
#include "files/files.h"

#include "pc/platform.h"

FileError FileOpen(const char* path, uint8_t mode, uint16_t* handle) {
  return DosFileOpen(path, mode, handle);
}

FileError FileCreate(const char* path, uint8_t attributes, uint16_t* handle) {
  return DosFileCreate(path, attributes, handle);
}

FileError FileRead(uint16_t handle, void* buffer, uint16_t bytes, uint16_t* read) {
  return DosFileRead(handle, buffer, bytes, read);
}

FileError FileWrite(uint16_t handle, const void* data, uint16_t bytes, uint16_t* written) {
  const FileError status = DosFileWrite(handle, data, bytes, written);
  if (status != FileOk) return status;
  // DOS says nothing when the disk is full but how much went.
  return *written < bytes ? FileErrorDiskFull : FileOk;
}

FileError FileSeek(uint16_t handle, int32_t offset, uint8_t origin, uint32_t* position) {
  uint32_t reached = 0;
  const FileError status = DosFileSeek(handle, origin, offset, &reached);
  if (status == FileOk && position != nullptr) *position = reached;
  return status;
}

FileError FileSize(uint16_t handle, uint32_t* size) {
  uint32_t here = 0, end = 0;
  FileError status = DosFileSeek(handle, FileFromCurrent, 0, &here);
  if (status == FileOk) status = DosFileSeek(handle, FileFromEnd, 0, &end);
  if (status == FileOk) status = DosFileSeek(handle, FileFromStart, (int32_t)here, &here);
  if (status == FileOk) *size = end;
  return status;
}

FileError FileClose(uint16_t handle) { return DosFileClose(handle); }
FileError FileDelete(const char* path) { return DosFileDelete(path); }
FileError FileRename(const char* from, const char* to) { return DosFileRename(from, to); }
FileError FolderMake(const char* path) { return DosFolderMake(path); }
FileError FolderRemove(const char* path) { return DosFolderRemove(path); }
FileError FolderChange(const char* path) { return DosFolderChange(path); }

char DriveCurrent() { return (char)('A' + DosDriveCurrent()); }

FileError FolderCurrent(char* path) {
  path[0] = DriveCurrent();
  path[1] = ':';
  path[2] = '\\';
  return DosFolderCurrent(0, path + 3);
}

// The entry part of the transfer area: attribute at 21, time 22, date 24,
// size 26, the name from 30.
static void TakeEntry(const FolderSearch* search, FolderEntry* entry) {
  const uint8_t* a = search->Area;
  entry->Attributes = a[21];
  entry->Time = (uint16_t)(a[22] | (a[23] << 8));
  entry->Date = (uint16_t)(a[24] | (a[25] << 8));
  entry->Size = (uint32_t)a[26] | ((uint32_t)a[27] << 8) | ((uint32_t)a[28] << 16) |
                ((uint32_t)a[29] << 24);
  for (uint16_t i = 0; i < 13; ++i) entry->Name[i] = (char)a[30 + i];
  entry->Name[12] = 0;
}

FileError FolderFindFirst(FolderSearch* search, const char* pattern, uint8_t attributes,
                          FolderEntry* entry) {
  DosSetTransferArea(search->Area);
  const FileError status = DosFindFirst(pattern, attributes);
  if (status == FileOk) TakeEntry(search, entry);
  return status;
}

FileError FolderFindNext(FolderSearch* search, FolderEntry* entry) {
  DosSetTransferArea(search->Area);
  const FileError status = DosFindNext();
  if (status == FileOk) TakeEntry(search, entry);
  return status;
}
