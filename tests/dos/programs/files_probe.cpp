// The files probe: writes, lists, reads back, renames and removes files in
// the folder WORLD of drive C:, and tries the calls DOS refuses, printing one
// line per step (the call, its status, what it gave). FILEPROB.EXE runs it
// in DOSBox on a mounted folder, tests/files' host twin on the emulated PC
// over a copy of the same folder; the DOSBox test compares the two outputs
// and the folders they leave, byte for byte.
#include "tests/dos/programs/files_probe.h"

#include "files/files.h"
#include "pc/platform.h"
#include "svga/text_line.h"

namespace {

TextLine<100> Line;

void Start(const char* label) {
  StartLine(&Line);
  AppendText(&Line, label);
}

void Number(uint32_t value) {
  AppendChar(&Line, ' ');
  AppendDecimal(&Line, value);
}

void Text(const char* text) {
  AppendChar(&Line, ' ');
  AppendText(&Line, text);
}

// The lines are kept and written to C:\PROBE.TXT at the end, beside the
// folder the probe works in: redirected standard output would be a file in
// the same drive whose handle lives through the probe's folder changes.
char Log[8192];
uint16_t LogLength;

void Keep(const char* text) {
  for (uint16_t i = 0; text[i] != 0 && LogLength + 2 < sizeof Log; ++i) Log[LogLength++] = text[i];
  Log[LogLength++] = '\r';
  Log[LogLength++] = '\n';
}

void End() { Keep(Line.Bytes); }

void Status(const char* label, FileError status) {
  Start(label);
  Number(status);
  End();
}

uint8_t Buffer[600];

void WriteText(const char* path, const char* text) {
  uint16_t handle, written = 0, length = 0;
  while (text[length] != 0) ++length;
  Start("write");
  Text(path);
  Number(FileCreate(path, 0, &handle));
  Number(FileWrite(handle, text, length, &written));
  Number(written);
  Number(FileClose(handle));
  End();
}

// The file's size and its bytes, printable ones as they are and the others
// as "<n>".
void ReadBack(const char* path) {
  uint16_t handle, read = 0;
  uint32_t size = 0;
  Start("read");
  Text(path);
  FileError status = FileOpen(path, FileModeRead, &handle);
  Number(status);
  if (status == FileOk) {
    Number(FileSize(handle, &size));
    Number(size);
    Number(FileRead(handle, Buffer, sizeof Buffer, &read));
    AppendChar(&Line, ' ');
    for (uint16_t i = 0; i < read && i < 60; ++i) {
      if (Buffer[i] >= 32 && Buffer[i] < 127) {
        AppendChar(&Line, (char)Buffer[i]);
      } else {
        AppendChar(&Line, '<');
        AppendDecimal(&Line, Buffer[i]);
        AppendChar(&Line, '>');
      }
    }
    Number(FileClose(handle));
  }
  End();
}

// The entries of a listing, sorted by name (DOS keeps its own order), each
// with its attributes and size; then the status that ended it.
void List(const char* pattern, uint8_t attributes) {
  static FolderEntry entries[40];
  uint16_t count = 0;
  FolderSearch search;
  FolderEntry entry;
  FileError status = FolderFindFirst(&search, pattern, attributes, &entry);
  while (status == FileOk && count < 40) {
    entries[count++] = entry;
    status = FolderFindNext(&search, &entry);
  }
  for (uint16_t i = 1; i < count; ++i)
    for (uint16_t j = i; j > 0; --j) {
      const char* a = entries[j - 1].Name;
      const char* b = entries[j].Name;
      uint16_t k = 0;
      while (a[k] != 0 && a[k] == b[k]) ++k;
      if ((uint8_t)a[k] <= (uint8_t)b[k]) break;
      FolderEntry swap = entries[j];
      entries[j] = entries[j - 1];
      entries[j - 1] = swap;
    }
  Start("list");
  Text(pattern);
  Number(attributes);
  Number(status);
  Number(count);
  End();
  for (uint16_t i = 0; i < count; ++i) {
    Start(" ");
    AppendText(&Line, entries[i].Name);
    Number(entries[i].Attributes & (FileFolder | FileReadOnly));
    Number(entries[i].Size);
    End();
  }
}

void Current() {
  char path[FilePathBytes];
  Start("current");
  Number(FolderCurrent(path));
  Text(path);
  AppendChar(&Line, ' ');
  AppendChar(&Line, DriveCurrent());
  End();
}

uint16_t OpenStatus(const char* path, uint8_t mode) {
  uint16_t handle;
  FileError status = FileOpen(path, mode, &handle);
  if (status == FileOk) FileClose(handle);
  return status;
}

}  // namespace

void FilesProbe() {
  Current();
  Status("chdir WORLD", FolderChange("WORLD"));
  Current();

  WriteText("NOTES.TXT", "first line\r\nsecond line\r\n");
  WriteText("lower.txt", "made in lower case\r\n");
  WriteText("LONGNAMEFILE.TEXT", "cut to 8.3\r\n");
  ReadBack("NOTES.TXT");
  ReadBack("LONGNAME.TEX");
  ReadBack("notes.txt");

  // Seeks, a write in the middle, a gap past the end, a cut.
  uint16_t handle, done;
  uint32_t position = 0;
  Start("seek");
  Number(FileOpen("NOTES.TXT", FileModeReadWrite, &handle));
  Number(FileSeek(handle, -6, FileFromEnd, &position));
  Number(position);
  Number(FileWrite(handle, "LINE", 4, &done));
  Number(FileSeek(handle, 3, FileFromEnd, &position));
  Number(position);
  Number(FileWrite(handle, "!", 1, &done));
  Number(FileSeek(handle, -1, FileFromCurrent, &position));
  Number(position);
  Number(FileRead(handle, Buffer, 10, &done));
  Number(done);
  Number(FileSeek(handle, 0, 3, &position));
  Number(FileWrite(999, "x", 1, &done));
  Number(FileClose(handle));
  Number(FileClose(handle));
  End();
  ReadBack("NOTES.TXT");
  Start("cut");
  Number(FileOpen("NOTES.TXT", FileModeWrite, &handle));
  Number(FileSeek(handle, 5, FileFromStart, &position));
  Number(FileWrite(handle, "", 0, &done));
  Number(FileRead(handle, Buffer, 1, &done));
  Number(FileClose(handle));
  End();
  ReadBack("NOTES.TXT");
  Start("read-only handle");
  Number(FileOpen("README.TXT", FileModeRead, &handle));
  Number(FileWrite(handle, "x", 1, &done));
  Number(FileClose(handle));
  End();

  // A bigger file in pieces, its size and its last bytes.
  Start("big");
  Number(FileCreate("BIG.DAT", 0, &handle));
  for (uint16_t i = 0; i < sizeof Buffer; ++i) Buffer[i] = (uint8_t)(i * 7);
  uint32_t total = 0;
  for (uint16_t piece = 0; piece < 20; ++piece) {
    FileWrite(handle, Buffer, sizeof Buffer, &done);
    total += done;
  }
  Number(total);
  uint32_t size = 0;
  Number(FileSize(handle, &size));
  Number(size);
  Number(FileClose(handle));
  End();

  Status("open missing", OpenStatus("MISSING.TXT", FileModeRead));
  Status("open no folder", OpenStatus("NOPE\\A.TXT", FileModeRead));
  Status("open a folder", OpenStatus("SUB", FileModeRead));
  Status("open bad mode", OpenStatus("README.TXT", 3));
  Status("open another drive", OpenStatus("Q:\\README.TXT", FileModeRead));
  Status("open above", OpenStatus("..\\..\\README.TXT", FileModeRead));
  Status("open up and in", OpenStatus("..\\WORLD\\README.TXT", FileModeRead));
  Status("create in no folder", FileCreate("NOPE\\A.TXT", 0, &handle));
  Status("create over a folder", FileCreate("SUB", 0, &handle));

  Status("mkdir NEWDIR", FolderMake("NEWDIR"));
  Status("mkdir NEWDIR again", FolderMake("NEWDIR"));
  Status("mkdir over a file", FolderMake("README.TXT"));
  Status("mkdir in no folder", FolderMake("NOPE\\X"));
  WriteText("NEWDIR\\IN.TXT", "inside\r\n");
  Status("rmdir full", FolderRemove("NEWDIR"));
  Status("delete NEWDIR\\IN.TXT", FileDelete("NEWDIR\\IN.TXT"));
  Status("rmdir NEWDIR", FolderRemove("NEWDIR"));
  Status("rmdir missing", FolderRemove("NOPE"));
  Status("rmdir a file", FolderRemove("README.TXT"));

  Status("rename into SUB", FileRename("lower.txt", "SUB\\MOVED.TXT"));
  Status("rename missing", FileRename("MISSING.TXT", "X.TXT"));
  Status("rename onto a file", FileRename("README.TXT", "NOTES.TXT"));
  Status("rename to another drive", FileRename("README.TXT", "Q:\\X.TXT"));
  Status("rename into no folder", FileRename("README.TXT", "NOPE\\X.TXT"));
  Status("rename a folder", FileRename("EMPTY", "VACANT"));
  Status("delete missing", FileDelete("MISSING.TXT"));
  Status("delete a folder", FileDelete("SUB"));
  Status("delete in no folder", FileDelete("NOPE\\X.TXT"));
  Status("delete BIG.DAT", FileDelete("BIG.DAT"));

  Status("chdir SUB", FolderChange("SUB"));
  Current();
  Status("open up", OpenStatus("..\\README.TXT", FileModeRead));
  Status("rmdir current", FolderRemove("\\WORLD\\SUB"));
  Status("chdir ..", FolderChange(".."));
  Status("chdir missing", FolderChange("NOPE"));
  Status("chdir a file", FolderChange("README.TXT"));
  char folder[64];
  Status("folder of A:", DosFolderCurrent(1, folder));
  Current();

  List("*.*", FileFolder);
  List("*.*", 0);
  List("*.TXT", 0);
  List("*", FileFolder);
  List("R?.*", 0);
  List("SUB\\*.*", FileFolder);
  List("VACANT\\*.*", FileFolder);
  List("*.XYZ", 0);
  List("NOPE\\*.*", 0);
  Status("chdir back to the top", FolderChange("\\"));
  Keep("done");
  uint16_t handle2, written = 0;
  FileError status = FileCreate("\\PROBE.TXT", 0, &handle2);
  if (status == FileOk) status = FileWrite(handle2, Log, LogLength, &written);
  if (status == FileOk) status = FileClose(handle2);
  Start("probe log");
  Number(status);
  ConsolePrintLine(Line.Bytes);
}
