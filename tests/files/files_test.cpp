// Files and folders (files/files.h) on the emulated PC, over a host folder
// made fresh for each case: every call's errors as DOS gives them, the
// folder's walls (nothing outside it is read, written or even seen), the
// listing with DOS's wildcards, and the fault knobs a safe save is tested
// with.
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/files.h"
#include "frontend/headless.h"
#include "pc/emu/machine.h"
#include "pc/platform.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Spit(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return mktime(&t);
}

// Everything under a host folder: relative path -> kind, size, contents and
// time, so that a case can show that nothing it should not touch changed.
void Snapshot(const std::string& base, const std::string& relative,
              std::map<std::string, std::string>* out) {
  DIR* folder = opendir((base + relative).c_str());
  if (!folder) return;
  while (const dirent* item = readdir(folder)) {
    std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    std::string path = relative + "/" + name;
    struct stat info;
    lstat((base + path).c_str(), &info);
    std::string facts = std::to_string(info.st_mode) + " " + std::to_string(info.st_mtime);
    if (S_ISREG(info.st_mode)) facts += " " + Slurp(base + path);
    if (S_ISLNK(info.st_mode)) {
      char target[512] = {};
      facts += " -> " + std::string(target, readlink((base + path).c_str(), target, sizeof target - 1));
    }
    (*out)[path] = facts;
    if (S_ISDIR(info.st_mode)) Snapshot(base, path, out);
  }
  closedir(folder);
}

// The drive's folder (top/) beside a folder the program must never reach
// (outside/), with links that lead out and one that stays in.
class Files : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/svgawin-files-XXXXXX";
    base_ = mkdtemp(pattern);
    top_ = base_ + "/top";
    outside_ = base_ + "/outside";
    mkdir(top_.c_str(), 0777);
    mkdir(outside_.c_str(), 0777);
    Spit(outside_ + "/SECRET.TXT", "secret");
    Spit(top_ + "/README.TXT", "hello, world\r\n");
    Spit(top_ + "/lower.txt", "lower");
    Spit(top_ + "/readme-long-name.txt", "long");
    Spit(top_ + "/RO.TXT", "read only");
    chmod((top_ + "/RO.TXT").c_str(), 0444);
    mkdir((top_ + "/SUB").c_str(), 0777);
    Spit(top_ + "/SUB/INNER.DAT", "inner");
    mkdir((top_ + "/EMPTY").c_str(), 0777);
    symlink("../outside/SECRET.TXT", (top_ + "/OUT.LNK").c_str());
    symlink("../outside", (top_ + "/OUTDIR").c_str());
    symlink(outside_.c_str(), (top_ + "/ABS").c_str());
    symlink("README.TXT", (top_ + "/IN.LNK").c_str());
    const time_t when = LocalTime(2021, 6, 15, 12, 34, 56);
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    utimensat(AT_FDCWD, (top_ + "/README.TXT").c_str(), times, 0);
    Snapshot(outside_, "", &outsideBefore_);
    Start(emu::MachineConfig());
  }

  void TearDown() override {
    emu::ResetMachine();  // closes what a case left open
    std::map<std::string, std::string> after;
    Snapshot(outside_, "", &after);
    EXPECT_EQ(after, outsideBefore_) << "the folder outside the drive changed";
    chmod((top_ + "/RO.TXT").c_str(), 0644);
    std::string command = "rm -rf '" + base_ + "'";
    EXPECT_EQ(system(command.c_str()), 0);
  }

  void Start(emu::MachineConfig config) {
    config.filesRoot = top_;
    emu::ResetMachine(config);
  }

  std::map<std::string, std::string> Top() {
    std::map<std::string, std::string> snapshot;
    Snapshot(top_, "", &snapshot);
    return snapshot;
  }

  std::vector<std::string> List(const char* pattern, uint8_t attributes, FileError* end = nullptr) {
    std::vector<std::string> names;
    FolderSearch search;
    FolderEntry entry;
    FileError status = FolderFindFirst(&search, pattern, attributes, &entry);
    while (status == FileOk) {
      names.push_back(entry.Name);
      status = FolderFindNext(&search, &entry);
    }
    if (end) *end = status;
    return names;
  }

  std::string base_, top_, outside_;
  std::map<std::string, std::string> outsideBefore_;
};

FileError Open(const char* path, uint8_t mode) {
  uint16_t handle = 0xFFFF;
  FileError status = FileOpen(path, mode, &handle);
  if (status == FileOk) FileClose(handle);
  return status;
}

FileError Create(const char* path) {
  uint16_t handle = 0xFFFF;
  FileError status = FileCreate(path, 0, &handle);
  if (status == FileOk) FileClose(handle);
  return status;
}

// Every way out of the folder, and every name DOS refuses, meets the error
// of a missing file (2) or path (3); what exists is found in any case.
TEST_F(Files, OpenFindsWhatDosWouldAndNothingOutside) {
  struct Case {
    const char* path;
    uint8_t mode;
    FileError expected;
  } cases[] = {
      {"README.TXT", FileModeRead, FileOk},
      {"readme.txt", FileModeRead, FileOk},
      {"C:\\README.TXT", FileModeReadWrite, FileOk},
      {"c:README.TXT", FileModeRead, FileOk},
      {"/README.TXT", FileModeRead, FileOk},
      {"LOWER.TXT", FileModeRead, FileOk},          // the host's lower-case name
      {"README.TXTX", FileModeRead, FileOk},        // the extension cut to 3, as DOS cuts it
      {"SUB\\INNER.DAT", FileModeRead, FileOk},
      {"SUB\\..\\README.TXT", FileModeRead, FileOk},
      {".\\SUB\\.\\INNER.DAT", FileModeRead, FileOk},
      {"IN.LNK", FileModeRead, FileOk},             // a link that stays inside
      {"MISSING.TXT", FileModeRead, FileErrorNotFound},
      {"", FileModeRead, FileErrorNotFound},
      {"READMEXXX.TXT", FileModeRead, FileErrorNotFound},  // cut to READMEXX
      {"README-L.TXT", FileModeRead, FileErrorNotFound},   // the long host name is not seen
      {"readme-long-name.txt", FileModeRead, FileErrorNotFound},
      {"*.TXT", FileModeRead, FileErrorNotFound},
      {"A+B.TXT", FileModeRead, FileErrorNotFound},
      {"NOPE\\A.TXT", FileModeRead, FileErrorPathNotFound},
      {"D:\\README.TXT", FileModeRead, FileErrorPathNotFound},
      {"..\\outside\\SECRET.TXT", FileModeRead, FileErrorPathNotFound},
      {"..\\OUTSIDE\\SECRET.TXT", FileModeRead, FileErrorPathNotFound},
      {"SUB\\..\\..\\OUTSIDE\\SECRET.TXT", FileModeRead, FileErrorPathNotFound},
      {"\\..\\README.TXT", FileModeRead, FileErrorPathNotFound},
      {"/tmp/README.TXT", FileModeRead, FileErrorPathNotFound},
      {"OUT.LNK", FileModeRead, FileErrorNotFound},
      {"OUTDIR\\SECRET.TXT", FileModeRead, FileErrorPathNotFound},
      {"ABS\\SECRET.TXT", FileModeRead, FileErrorPathNotFound},
      {"NUL", FileModeRead, FileErrorNotFound},
      {"CON", FileModeWrite, FileErrorNotFound},
      {"AUX.TXT", FileModeRead, FileErrorNotFound},
      {"PRN", FileModeRead, FileErrorNotFound},
      {"COM1", FileModeRead, FileErrorNotFound},
      {"LPT2.DAT", FileModeRead, FileErrorNotFound},
      {"SUB\\NUL", FileModeRead, FileErrorNotFound},
      {"NUL\\README.TXT", FileModeRead, FileErrorPathNotFound},
      {"SUB", FileModeRead, FileErrorAccessDenied},
      {"RO.TXT", FileModeRead, FileOk},
      {"RO.TXT", FileModeWrite, FileErrorAccessDenied},
      {"RO.TXT", FileModeReadWrite, FileErrorAccessDenied},
      {"README.TXT", 3, FileErrorInvalidAccess},
  };
  const auto before = Top();
  for (const Case& c : cases) EXPECT_EQ(Open(c.path, c.mode), c.expected) << c.path;
  EXPECT_EQ(Top(), before);
}

// Each case on a fresh folder: its status, and the host entry it made,
// changed or removed (or none).
TEST_F(Files, CallsThatChangeTheFolderGiveDosErrors) {
  struct Case {
    const char* what;
    FileError (*call)();
    FileError expected;
    const char* madeOrGone;  // host paths made (+) and gone (-), on success
  } cases[] = {
      {"create new", [] { return Create("NEW.TXT"); }, FileOk, "+/NEW.TXT"},
      {"create lower case", [] { return Create("sub\\new2.txt"); }, FileOk, "+/SUB/NEW2.TXT"},
      {"create cut", [] { return Create("LONGFILENAME.TEXT"); }, FileOk, "+/LONGFILE.TEX"},
      {"create over a folder", [] { return Create("SUB"); }, FileErrorAccessDenied, ""},
      {"create over read-only", [] { return Create("RO.TXT"); }, FileErrorAccessDenied, ""},
      {"create, no folder", [] { return Create("NOPE\\A.TXT"); }, FileErrorPathNotFound, ""},
      {"create a device", [] { return Create("NUL"); }, FileErrorPathNotFound, ""},
      {"create a bad name", [] { return Create("A+B.TXT"); }, FileErrorPathNotFound, ""},
      {"create a wildcard", [] { return Create("*.TXT"); }, FileErrorPathNotFound, ""},
      {"create outside", [] { return Create("..\\OUTSIDE\\NEW.TXT"); }, FileErrorPathNotFound, ""},
      {"create through a link out", [] { return Create("OUT.LNK"); }, FileErrorAccessDenied, ""},
      {"create in a folder out", [] { return Create("OUTDIR\\NEW.TXT"); }, FileErrorPathNotFound, ""},
      {"delete", [] { return FileDelete("README.TXT"); }, FileOk, "-/README.TXT"},
      {"delete lower case", [] { return FileDelete("Lower.Txt"); }, FileOk, "-/lower.txt"},
      {"delete missing", [] { return FileDelete("MISSING.TXT"); }, FileErrorNotFound, ""},
      {"delete, no folder", [] { return FileDelete("NOPE\\A.TXT"); }, FileErrorPathNotFound, ""},
      {"delete a folder", [] { return FileDelete("SUB"); }, FileErrorAccessDenied, ""},
      {"delete read-only", [] { return FileDelete("RO.TXT"); }, FileErrorAccessDenied, ""},
      {"delete a link out", [] { return FileDelete("OUT.LNK"); }, FileErrorNotFound, ""},
      {"delete outside", [] { return FileDelete("..\\OUTSIDE\\SECRET.TXT"); }, FileErrorPathNotFound, ""},
      {"delete a device", [] { return FileDelete("NUL"); }, FileErrorNotFound, ""},
      {"delete a wildcard", [] { return FileDelete("*.*"); }, FileErrorNotFound, ""},
      {"rename", [] { return FileRename("README.TXT", "NEWNAME.TXT"); }, FileOk, "+/NEWNAME.TXT -/README.TXT"},
      {"rename into a folder", [] { return FileRename("README.TXT", "SUB\\README.TXT"); }, FileOk,
       "+/SUB/README.TXT -/README.TXT"},
      {"rename a folder", [] { return FileRename("EMPTY", "FULL"); }, FileOk, "+/FULL -/EMPTY"},
      {"rename missing", [] { return FileRename("MISSING.TXT", "X.TXT"); }, FileErrorNotFound, ""},
      {"rename onto a file", [] { return FileRename("README.TXT", "LOWER.TXT"); }, FileErrorAccessDenied, ""},
      {"rename onto a link out", [] { return FileRename("README.TXT", "OUT.LNK"); }, FileErrorAccessDenied, ""},
      {"rename to another drive", [] { return FileRename("README.TXT", "D:\\X.TXT"); }, FileErrorPathNotFound, ""},
      {"rename, no folder", [] { return FileRename("README.TXT", "NOPE\\X.TXT"); }, FileErrorPathNotFound, ""},
      {"rename out", [] { return FileRename("README.TXT", "..\\X.TXT"); }, FileErrorPathNotFound, ""},
      {"rename to a device", [] { return FileRename("README.TXT", "NUL"); }, FileErrorPathNotFound, ""},
      {"rename in from outside", [] { return FileRename("..\\OUTSIDE\\SECRET.TXT", "S.TXT"); }, FileErrorPathNotFound, ""},
      {"rename a folder into itself", [] { return FileRename("SUB", "SUB\\DEEPER"); }, FileErrorAccessDenied, ""},
      {"make a folder", [] { return FolderMake("NEWDIR"); }, FileOk, "+/NEWDIR"},
      {"make a folder deeper", [] { return FolderMake("C:\\SUB\\DEEPER"); }, FileOk, "+/SUB/DEEPER"},
      {"make an existing folder", [] { return FolderMake("SUB"); }, FileErrorAccessDenied, ""},
      {"make over a file", [] { return FolderMake("README.TXT"); }, FileErrorAccessDenied, ""},
      {"make, no folder", [] { return FolderMake("NOPE\\X"); }, FileErrorPathNotFound, ""},
      {"make a device", [] { return FolderMake("LPT1"); }, FileErrorPathNotFound, ""},
      {"make outside", [] { return FolderMake("..\\X"); }, FileErrorPathNotFound, ""},
      {"remove a folder", [] { return FolderRemove("EMPTY"); }, FileOk, "-/EMPTY"},
      {"remove a full folder", [] { return FolderRemove("SUB"); }, FileErrorAccessDenied, ""},
      {"remove missing", [] { return FolderRemove("NOPE"); }, FileErrorPathNotFound, ""},
      {"remove a file", [] { return FolderRemove("README.TXT"); }, FileErrorPathNotFound, ""},
      {"remove a folder out", [] { return FolderRemove("OUTDIR"); }, FileErrorPathNotFound, ""},
      {"remove the top", [] { return FolderRemove("\\"); }, FileErrorAccessDenied, ""},
  };
  for (const Case& c : cases) {
    const auto before = Top();
    EXPECT_EQ(c.call(), c.expected) << c.what;
    const auto after = Top();
    if (c.expected != FileOk) {
      EXPECT_EQ(after, before) << c.what;
    } else {
      // The host paths: those before, less the ones gone, with the ones made.
      std::vector<std::string> expected, got;
      std::istringstream changes(c.madeOrGone);
      std::vector<std::string> made, gone;
      for (std::string change; changes >> change;)
        (change[0] == '+' ? made : gone).push_back(change.substr(1));
      for (const auto& [path, facts] : before)
        if (std::find(gone.begin(), gone.end(), path) == gone.end() &&
            std::find(made.begin(), made.end(), path) == made.end())
          expected.push_back(path);
      for (const std::string& path : made) expected.push_back(path);
      std::sort(expected.begin(), expected.end());
      for (const auto& [path, facts] : after) got.push_back(path);
      EXPECT_EQ(got, expected) << c.what;
    }
    TearDown();
    SetUp();
  }
}

TEST_F(Files, CurrentFolderAndDrive) {
  char path[FilePathBytes];
  EXPECT_EQ(DriveCurrent(), 'C');
  ASSERT_EQ(FolderCurrent(path), FileOk);
  EXPECT_STREQ(path, "C:\\");
  struct Case {
    const char* folder;
    FileError expected;
    const char* current;  // after the change
  } cases[] = {
      {"sub", FileOk, "C:\\SUB"},
      {"..", FileOk, "C:\\"},
      {"..", FileErrorPathNotFound, "C:\\"},
      {"C:\\SUB\\", FileErrorPathNotFound, "C:\\"},
      {"\\SUB", FileOk, "C:\\SUB"},
      {"..\\EMPTY", FileOk, "C:\\EMPTY"},
      {"\\", FileOk, "C:\\"},
      {"NOPE", FileErrorPathNotFound, "C:\\"},
      {"README.TXT", FileErrorPathNotFound, "C:\\"},
      {"OUTDIR", FileErrorPathNotFound, "C:\\"},
      {"NUL", FileErrorPathNotFound, "C:\\"},
      {"D:\\", FileErrorPathNotFound, "C:\\"},
      {"SUB", FileOk, "C:\\SUB"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderChange(c.folder), c.expected) << c.folder;
    ASSERT_EQ(FolderCurrent(path), FileOk);
    EXPECT_STREQ(path, c.current) << c.folder;
  }
  // Relative paths now start in SUB, and it cannot be removed while current.
  EXPECT_EQ(Open("INNER.DAT", FileModeRead), FileOk);
  EXPECT_EQ(Open("..\\README.TXT", FileModeRead), FileOk);
  EXPECT_EQ(Open("..\\..\\README.TXT", FileModeRead), FileErrorPathNotFound);
  EXPECT_EQ(FolderRemove("\\SUB"), FileErrorCurrentFolder);
  char folder[64];
  EXPECT_EQ(DosFolderCurrent(3, folder), FileOk);
  EXPECT_STREQ(folder, "SUB");
  EXPECT_EQ(DosFolderCurrent(1, folder), FileErrorInvalidDrive);
  EXPECT_EQ(DosFolderCurrent(4, folder), FileErrorInvalidDrive);
}

TEST_F(Files, HandlesRefuseWhatDosRefuses) {
  uint16_t reader, writer;
  uint8_t buffer[16];
  uint16_t done;
  ASSERT_EQ(FileOpen("README.TXT", FileModeRead, &reader), FileOk);
  ASSERT_EQ(FileOpen("LOWER.TXT", FileModeWrite, &writer), FileOk);
  EXPECT_GE(reader, 5);  // 0-4 are the standard devices
  EXPECT_EQ(FileWrite(reader, "x", 1, &done), FileErrorAccessDenied);
  EXPECT_EQ(FileRead(writer, buffer, 1, &done), FileErrorAccessDenied);
  EXPECT_EQ(FileSeek(reader, 0, 3, nullptr), FileErrorInvalidFunction);
  EXPECT_EQ(FileSeek(99, 0, 0, nullptr), FileErrorInvalidHandle);
  EXPECT_EQ(FileRead(19, buffer, 1, &done), FileErrorInvalidHandle);
  EXPECT_EQ(FileWrite(200, "x", 1, &done), FileErrorInvalidHandle);
  EXPECT_EQ(FileClose(reader), FileOk);
  EXPECT_EQ(FileClose(reader), FileErrorInvalidHandle);
  EXPECT_EQ(FileRead(reader, buffer, 1, &done), FileErrorInvalidHandle);
  EXPECT_EQ(FileClose(writer), FileOk);
  // Fifteen files at once, as DOS's twenty handles less its five devices.
  std::vector<uint16_t> handles;
  uint16_t handle;
  FileError status;
  while ((status = FileOpen("README.TXT", FileModeRead, &handle)) == FileOk) handles.push_back(handle);
  EXPECT_EQ(status, FileErrorNoHandles);
  EXPECT_EQ(handles.size(), 15u);
  EXPECT_EQ(FileCreate("NEW.TXT", 0, &handle), FileErrorNoHandles);
  for (uint16_t h : handles) EXPECT_EQ(FileClose(h), FileOk);
}

TEST_F(Files, WriteReadSeekAndSizeRoundTrip) {
  uint16_t handle, done;
  ASSERT_EQ(FileCreate("DATA.BIN", 0, &handle), FileOk);
  EXPECT_EQ(FileWrite(handle, "abcdefghij", 10, &done), FileOk);
  EXPECT_EQ(done, 10);
  uint32_t position = 0, size = 0;
  EXPECT_EQ(FileSeek(handle, -4, FileFromCurrent, &position), FileOk);
  EXPECT_EQ(position, 6u);
  EXPECT_EQ(FileWrite(handle, "XY", 2, &done), FileOk);
  EXPECT_EQ(FileSize(handle, &size), FileOk);
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(FileSeek(handle, 0, FileFromCurrent, &position), FileOk);
  EXPECT_EQ(position, 8u);  // the size left the position where it was
  // Past the end a write leaves a gap of zeros; a write of 0 bytes cuts.
  EXPECT_EQ(FileSeek(handle, 2, FileFromEnd, &position), FileOk);
  EXPECT_EQ(FileWrite(handle, "!", 1, &done), FileOk);
  EXPECT_EQ(Slurp(top_ + "/DATA.BIN"), std::string("abcdefXYij\0\0!", 13));
  EXPECT_EQ(FileSeek(handle, 3, FileFromStart, &position), FileOk);
  EXPECT_EQ(FileWrite(handle, "", 0, &done), FileOk);
  EXPECT_EQ(FileSize(handle, &size), FileOk);
  EXPECT_EQ(size, 3u);
  // A seek before the start is no error to DOS; reading there gives nothing.
  EXPECT_EQ(FileSeek(handle, -10, FileFromStart, &position), FileOk);
  EXPECT_EQ(position, uint32_t(-10));
  char buffer[8] = {};
  EXPECT_EQ(FileRead(handle, buffer, 8, &done), FileOk);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(FileSeek(handle, 1, FileFromStart, &position), FileOk);
  EXPECT_EQ(FileRead(handle, buffer, 8, &done), FileOk);
  EXPECT_EQ(std::string(buffer, done), "bc");
  EXPECT_EQ(FileClose(handle), FileOk);
  // A file the program made is dated by the emulated clock: 10:00:00 on
  // the emulated PC's fixed day.
  FolderSearch search;
  FolderEntry entry;
  ASSERT_EQ(FolderFindFirst(&search, "DATA.BIN", 0, &entry), FileOk);
  EXPECT_EQ(entry.Size, 3u);
  EXPECT_EQ(EntryYear(entry), 2000);
  EXPECT_EQ(EntryMonth(entry), 1);
  EXPECT_EQ(EntryDay(entry), 1);
  EXPECT_EQ(EntryHour(entry), 10);
  EXPECT_EQ(EntryMinute(entry), 0);
  // A read-only file made so keeps its attribute for later opens.
  ASSERT_EQ(FileCreate("KEEP.TXT", FileReadOnly, &handle), FileOk);
  EXPECT_EQ(FileWrite(handle, "kept", 4, &done), FileOk);
  EXPECT_EQ(FileClose(handle), FileOk);
  EXPECT_EQ(Open("KEEP.TXT", FileModeWrite), FileErrorAccessDenied);
  EXPECT_EQ(Slurp(top_ + "/KEEP.TXT"), "kept");
  chmod((top_ + "/KEEP.TXT").c_str(), 0644);
}

TEST_F(Files, ListingsFollowDosWildcardsAndAttributes) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* pattern;
    uint8_t attributes;
    Names names;
    FileError end;
  } cases[] = {
      {"*.*", 0, {"IN.LNK", "LOWER.TXT", "README.TXT", "RO.TXT"}, FileErrorNoMoreFiles},
      {"*.*", FileFolder, {"EMPTY", "IN.LNK", "LOWER.TXT", "README.TXT", "RO.TXT", "SUB"}, FileErrorNoMoreFiles},
      {"*", FileFolder, {"EMPTY", "SUB"}, FileErrorNoMoreFiles},
      {"*.TXT", FileFolder, {"LOWER.TXT", "README.TXT", "RO.TXT"}, FileErrorNoMoreFiles},
      {"r*.*", 0, {"README.TXT", "RO.TXT"}, FileErrorNoMoreFiles},
      {"R?.*", 0, {"RO.TXT"}, FileErrorNoMoreFiles},
      {"?E*.T?T", 0, {"README.TXT"}, FileErrorNoMoreFiles},
      {"README.TXT", 0, {"README.TXT"}, FileErrorNoMoreFiles},
      {"SUB", 0, {}, FileErrorNoMoreFiles},  // a folder, not asked for
      {"SUB", FileFolder, {"SUB"}, FileErrorNoMoreFiles},
      {"SUB\\*.*", FileFolder, {".", "..", "INNER.DAT"}, FileErrorNoMoreFiles},
      {"C:\\SUB\\*.DAT", 0, {"INNER.DAT"}, FileErrorNoMoreFiles},
      {"EMPTY\\*.*", 0, {}, FileErrorNoMoreFiles},
      {"*.XYZ", FileFolder, {}, FileErrorNoMoreFiles},
      {"OUT.LNK", 0, {}, FileErrorNoMoreFiles},
      {"NUL", 0, {}, FileErrorNoMoreFiles},
      {"NOPE\\*.*", 0, {}, FileErrorPathNotFound},
      {"..\\*.*", FileFolder, {}, FileErrorPathNotFound},
      {"OUTDIR\\*.*", 0, {}, FileErrorPathNotFound},
      {"D:\\*.*", 0, {}, FileErrorPathNotFound},
  };
  for (const Case& c : cases) {
    FileError end = FileOk;
    EXPECT_EQ(List(c.pattern, c.attributes, &end), c.names) << c.pattern;
    EXPECT_EQ(end, c.end) << c.pattern;
  }
  // The facts of an entry, and the end stays the end.
  FolderSearch search;
  FolderEntry entry;
  ASSERT_EQ(FolderFindFirst(&search, "*.*", FileFolder, &entry), FileOk);
  std::map<std::string, FolderEntry> seen;
  do seen[entry.Name] = entry;
  while (FolderFindNext(&search, &entry) == FileOk);
  EXPECT_EQ(FolderFindNext(&search, &entry), FileErrorNoMoreFiles);
  const FolderEntry& readme = seen["README.TXT"];
  EXPECT_EQ(readme.Size, 14u);
  EXPECT_EQ(readme.Attributes, FileArchive);
  EXPECT_EQ(EntryYear(readme), 2021);
  EXPECT_EQ(EntryMonth(readme), 6);
  EXPECT_EQ(EntryDay(readme), 15);
  EXPECT_EQ(EntryHour(readme), 12);
  EXPECT_EQ(EntryMinute(readme), 34);
  EXPECT_EQ(EntrySecond(readme), 56);
  EXPECT_EQ(seen["RO.TXT"].Attributes, FileArchive | FileReadOnly);
  EXPECT_EQ(seen["SUB"].Attributes, FileFolder);
  EXPECT_EQ(seen["SUB"].Size, 0u);
  EXPECT_EQ(seen["IN.LNK"].Size, 14u);  // the file the link leads to
}

TEST_F(Files, SearchesInterleave) {
  FolderSearch files, folders;
  FolderEntry a, b;
  ASSERT_EQ(FolderFindFirst(&files, "*.TXT", 0, &a), FileOk);
  ASSERT_EQ(FolderFindFirst(&folders, "SUB\\*.*", FileFolder, &b), FileOk);
  EXPECT_STREQ(a.Name, "LOWER.TXT");
  EXPECT_STREQ(b.Name, ".");
  ASSERT_EQ(FolderFindNext(&files, &a), FileOk);
  ASSERT_EQ(FolderFindNext(&folders, &b), FileOk);
  EXPECT_STREQ(a.Name, "README.TXT");
  EXPECT_STREQ(b.Name, "..");
  ASSERT_EQ(FolderFindNext(&files, &a), FileOk);
  EXPECT_STREQ(a.Name, "RO.TXT");
  ASSERT_EQ(FolderFindNext(&folders, &b), FileOk);
  EXPECT_STREQ(b.Name, "INNER.DAT");
  EXPECT_EQ(FolderFindNext(&files, &a), FileErrorNoMoreFiles);
}

// The knobs a safe save is tested with: a write that fails and a disk that
// fills. What was written before stays; the failed write adds nothing.
TEST_F(Files, FaultKnobsFailAWriteAndFillTheDisk) {
  emu::MachineConfig config;
  config.faults.filesFailWrite = 2;
  Start(config);
  uint16_t handle, done = 99;
  ASSERT_EQ(FileCreate("SAVE.TXT", 0, &handle), FileOk);
  EXPECT_EQ(FileWrite(handle, "first ", 6, &done), FileOk);
  EXPECT_EQ(FileWrite(handle, "second", 6, &done), FileErrorWriteFault);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(FileWrite(handle, "third", 5, &done), FileOk);
  EXPECT_EQ(FileClose(handle), FileOk);
  EXPECT_EQ(Slurp(top_ + "/SAVE.TXT"), "first third");

  config = emu::MachineConfig();
  config.faults.filesFreeBytes = 10;
  Start(config);
  ASSERT_EQ(FileCreate("FULL.TXT", 0, &handle), FileOk);
  EXPECT_EQ(FileWrite(handle, "12345678", 8, &done), FileOk);
  EXPECT_EQ(FileWrite(handle, "abcdef", 6, &done), FileErrorDiskFull);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(FileWrite(handle, "z", 1, &done), FileErrorDiskFull);
  EXPECT_EQ(done, 0);
  // Overwriting takes no room; cutting and deleting give it back.
  EXPECT_EQ(FileSeek(handle, 0, FileFromStart, nullptr), FileOk);
  EXPECT_EQ(FileWrite(handle, "ABCD", 4, &done), FileOk);
  EXPECT_EQ(FileWrite(handle, "", 0, &done), FileOk);
  EXPECT_EQ(FileWrite(handle, "EFGHIJ", 6, &done), FileOk);
  EXPECT_EQ(FileClose(handle), FileOk);
  EXPECT_EQ(Slurp(top_ + "/FULL.TXT"), "ABCDEFGHIJ");
  EXPECT_EQ(Create("FULL.TXT"), FileOk);  // emptied: its 10 bytes are free again
  ASSERT_EQ(FileOpen("FULL.TXT", FileModeWrite, &handle), FileOk);
  EXPECT_EQ(FileWrite(handle, "0123456789", 10, &done), FileOk);
  EXPECT_EQ(FileClose(handle), FileOk);
}

// The third knob: the run ends right after the N-th write, with the
// status and the line of a power cut, and the file holds what the writes
// before the cut put there, though it was never closed.
TEST_F(Files, PowerCutKnobEndsTheRunAfterTheNthWrite) {
  emu::MachineConfig config;
  config.faults.filesStopAfterWrite = 2;
  Start(config);
  uint16_t handle, done;
  ASSERT_EQ(FileCreate("CUT.TXT", 0, &handle), FileOk);
  EXPECT_EQ(FileWrite(handle, "one ", 4, &done), FileOk);
  EXPECT_EXIT(
      {
        FileWrite(handle, "two ", 4, &done);
        FileWrite(handle, "three", 5, &done);
      },
      testing::ExitedWithCode(emu::PowerCutStatus), "power cut after write 2 to a file");
  EXPECT_EQ(Slurp(top_ + "/CUT.TXT"), "one two ");
}

// A program that waits for a key, then makes NEW.TXT and writes the
// listing of its folder, dates included, to LIST.TXT.
void ListingProgram() {
  uint16_t key;
  while (!KeyboardReadKey(&key)) {
  }
  uint16_t handle, done;
  FileCreate("NEW.TXT", 0, &handle);
  FileWrite(handle, "new", 3, &done);
  FileClose(handle);
  std::string text;
  FolderSearch search;
  FolderEntry entry;
  for (FileError e = FolderFindFirst(&search, "*.*", FileFolder, &entry); e == FileOk;
       e = FolderFindNext(&search, &entry))
    text += std::string(entry.Name) + " " + std::to_string(entry.Size) + " " +
            std::to_string(entry.Date) + " " + std::to_string(entry.Time) + "\n";
  FileCreate("LIST.TXT", 0, &handle);
  FileWrite(handle, text.data(), uint16_t(text.size()), &done);
  FileClose(handle);
}

// A headless run works in the folder it is given (the current one when none
// is), by the same rules, and two runs of one script on the same folder
// contents leave the same files, dates and all.
TEST_F(Files, HeadlessRunsWorkInTheirFolderAndRepeat) {
  const frontend::Program program = {"listing", ListingProgram};
  Spit(base_ + "/script.txt", "wait 30\nkey\n");
  frontend::FrontendOptions options;
  options.headless = true;
  options.script = base_ + "/script.txt";
  auto noImages = [](const std::string&, const frontend::RgbImage&, std::string*) { return true; };
  std::vector<std::string> lists;
  for (const char* copy : {"first", "second", "current"}) {
    const std::string folder = base_ + "/" + copy;
    ASSERT_EQ(system(("cp -a '" + top_ + "' '" + folder + "'").c_str()), 0);
    emu::MachineConfig config;
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    if (std::string(copy) == "current") ASSERT_EQ(chdir(folder.c_str()), 0);
    else config.filesRoot = folder;
    const int status = frontend::RunHeadless(program, options, config, noImages);
    ASSERT_EQ(chdir(here), 0);
    EXPECT_EQ(status, frontend::ExitOk) << copy;
    lists.push_back(Slurp(folder + "/LIST.TXT"));
    EXPECT_EQ(Slurp(folder + "/NEW.TXT"), "new") << copy;
    chmod((folder + "/RO.TXT").c_str(), 0644);
  }
  EXPECT_NE(lists[0].find("NEW.TXT 3 "), std::string::npos) << lists[0];
  EXPECT_EQ(lists[0].find("SECRET"), std::string::npos);
  EXPECT_EQ(lists[1], lists[0]);
  EXPECT_EQ(lists[2], lists[0]);
}

// The drive's folder and the knobs on the command line.
TEST(FilesOptions, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // "" when it is taken
  } cases[] = {
      {{"--files", "/"}, ""},
      {{"--files", "/no/such/folder"}, "--files: cannot use /no/such/folder: No such file or directory"},
      {{"--files", "/etc/hostname"}, "--files: cannot use /etc/hostname: not a folder"},
      {{"--files"}, "option --files needs a value"},
      {{"--files", "/", "--files", "/"}, "--files is given twice"},
      {{"--files-fail-write", "3"}, ""},
      {{"--files-fail-write", "0"}, "--files-fail-write takes a write number from 1 on, not '0'"},
      {{"--files-free", "0"}, ""},
      {{"--files-free", "-1"}, "--files-free takes a size in bytes from 0 to 4294967295, not '-1'"},
      {{"--files-stop-after-write", "4"}, ""},
      {{"--files-stop-after-write", "0"}, "--files-stop-after-write takes a write number from 1 on, not '0'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    emu::MachineConfig config;
    std::string error;
    EXPECT_EQ(emu::ConsumeMachineOptions(&args, &config, &error), *c.message == 0) << c.args[0];
    EXPECT_EQ(error, c.message);
  }
  std::vector<std::string> args = {"--files", "/tmp", "--files-fail-write", "7", "--files-free", "99",
                                   "--files-stop-after-write", "5"};
  emu::MachineConfig config;
  std::string error;
  ASSERT_TRUE(emu::ConsumeMachineOptions(&args, &config, &error));
  EXPECT_EQ(config.filesRoot, "/tmp");
  EXPECT_EQ(config.faults.filesFailWrite, 7u);
  EXPECT_EQ(config.faults.filesFreeBytes, 99);
  EXPECT_EQ(config.faults.filesStopAfterWrite, 5u);
}

}  // namespace
