// DOS's files and folders on the emulated PC: drive C: is one host folder
// (MachineConfig::filesRoot), and the program can reach nothing outside it.
//
// How a DOS path becomes a host path. The path is split into names; each
// folder name is checked by DOS's 8.3 rules (upper-cased, cut to 8 + 3
// characters as DOS cuts them) and looked up among the host folder's own
// entries, so that the host path is built only of names read from the host
// or made here of the characters DOS allows: no "/", no "..", no absolute
// path ever reaches the host. ".." is taken here and stops at the top. A
// host entry is seen only when its name, upper-cased, is a valid 8.3 name
// that is no device name, it is a plain file or folder, and (for a
// symbolic link) it resolves to a place inside the top folder; every other
// entry is as if it were not there. Device names (CON, NUL, AUX, PRN,
// COMn, LPTn, CLOCK$, with any extension) are refused the same way: the
// program gets the error a real DOS gives for a missing file or path.
//
// Determinism: folders list in name order (the host's readdir order is
// its own), and a file the program wrote gets the emulated clock's time
// when it is closed, so a script replays to the same listing on the same
// folder contents.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/emu/bios.h"
#include "pc/emu/state.h"

namespace emu {
namespace {

// DOS error codes.
constexpr uint16_t InvalidFunction = 0x01;
constexpr uint16_t FileNotFound = 0x02;
constexpr uint16_t PathNotFound = 0x03;
constexpr uint16_t NoHandleLeft = 0x04;
constexpr uint16_t AccessDenied = 0x05;
constexpr uint16_t InvalidHandle = 0x06;
constexpr uint16_t InvalidAccess = 0x0C;
constexpr uint16_t InvalidDrive = 0x0F;
constexpr uint16_t CurrentFolder = 0x10;
constexpr uint16_t NoMoreFiles = 0x12;
constexpr uint16_t WriteFault = 0x1D;
constexpr uint16_t ReadFault = 0x1E;

constexpr uint8_t AttributeReadOnly = 0x01;
constexpr uint8_t AttributeHidden = 0x02;
constexpr uint8_t AttributeSystem = 0x04;
constexpr uint8_t AttributeLabel = 0x08;
constexpr uint8_t AttributeFolder = 0x10;
constexpr uint8_t AttributeArchive = 0x20;

constexpr size_t DosPathMaximum = 127;  // a path of int 21h, without its NUL
constexpr size_t FolderMaximum = 63;    // what 47h can give back
constexpr size_t SearchesKept = 64;
// The largest file DOS keeps (2 GB - 1): a write past it stops short, so a
// seek before the start and a write there cannot make a 4 GB host file.
constexpr int64_t FileMaximum = 0x7FFFFFFF;

FilesState& Files() { return TheMachine().files; }

// ---- Names -----------------------------------------------------------------

bool IsNameCharacter(unsigned char c, bool wildcards) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  if (wildcards && (c == '*' || c == '?')) return true;
  return strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != 0;
}

bool IsDeviceName(const std::string& base) {
  static const char* const devices[] = {"CON", "NUL", "AUX", "PRN", "CLOCK$"};
  for (const char* device : devices)
    if (base == device) return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

// One name as DOS reads it: upper-cased, the base cut to 8 and the
// extension to 3 characters. False for a name DOS refuses (an empty base,
// a character DOS does not allow, a second dot) and for a device name.
bool DosName(const std::string& raw, bool wildcards, std::string* name) {
  std::string base, extension;
  bool dot = false;
  for (char ch : raw) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if (c == '.') {
      if (dot) return false;
      dot = true;
      continue;
    }
    if (!IsNameCharacter(c, wildcards)) return false;
    std::string& part = dot ? extension : base;
    if (part.size() < (dot ? 3u : 8u)) part += char(c);
  }
  if (base.empty() || IsDeviceName(base)) return false;
  *name = extension.empty() ? base : base + "." + extension;
  return true;
}

// A host entry's name as DOS shows it, or false when the entry stays
// hidden: it must already be a valid 8.3 name when upper-cased (nothing
// cut), so that the program can name it back.
bool VisibleName(const char* host, std::string* name) {
  std::string raw(host);
  if (raw.empty() || raw.size() > 12) return false;
  return DosName(raw, false, name) && name->size() == raw.size() &&
         strcasecmp(name->c_str(), raw.c_str()) == 0;
}

// ---- Host folders ------------------------------------------------------------

std::string HostPath(const std::vector<std::string>& hostNames, size_t count) {
  std::string path = Files().root;
  for (size_t i = 0; i < count; ++i) path += "/" + hostNames[i];
  return path;
}

bool Inside(const std::string& resolved) {
  const std::string& root = Files().root;
  return resolved == root || (resolved.size() > root.size() &&
                              resolved.compare(0, root.size(), root) == 0 &&
                              (root == "/" || resolved[root.size()] == '/'));
}

struct Entry {
  std::string name;      // DOS name
  std::string hostName;  // the host's own spelling
  bool folder = false;
  struct stat info {};
};

// The entry's kind and facts, following a symbolic link only when it leads
// to a place inside the top folder. False: not a file or folder to show.
bool Examine(const std::string& path, Entry* entry) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return false;
  if (S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved) || !Inside(resolved)) return false;
    if (stat(resolved, &info) != 0) return false;
  }
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return false;
  entry->folder = S_ISDIR(info.st_mode);
  entry->info = info;
  return true;
}

// The visible entries of a host folder in DOS name order; of two host
// names that upper-case alike, the one first in byte order.
std::vector<Entry> ListFolder(const std::string& hostFolder) {
  std::vector<std::string> names;
  if (DIR* folder = opendir(hostFolder.c_str())) {
    while (const dirent* item = readdir(folder)) names.push_back(item->d_name);
    closedir(folder);
  }
  std::sort(names.begin(), names.end());
  std::vector<Entry> entries;
  for (const std::string& host : names) {
    Entry entry;
    if (!VisibleName(host.c_str(), &entry.name)) continue;
    bool taken = false;
    for (const Entry& other : entries) taken = taken || other.name == entry.name;
    if (taken || !Examine(hostFolder + "/" + host, &entry)) continue;
    entry.hostName = host;
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

// The entry ListFolder would give for `name`, looking only at the host
// names that upper-case to it (a folder of many files is not examined
// whole for every path that goes through it).
bool FindEntry(const std::string& hostFolder, const std::string& name, Entry* found) {
  std::vector<std::string> candidates;
  if (DIR* folder = opendir(hostFolder.c_str())) {
    std::string visible;
    while (const dirent* item = readdir(folder))
      if (VisibleName(item->d_name, &visible) && visible == name) candidates.push_back(item->d_name);
    closedir(folder);
  }
  std::sort(candidates.begin(), candidates.end());
  for (const std::string& host : candidates) {
    Entry entry;
    entry.name = name;
    if (!Examine(hostFolder + "/" + host, &entry)) continue;
    entry.hostName = host;
    *found = entry;
    return true;
  }
  return false;
}

// ---- Paths -------------------------------------------------------------------

// A DOS path taken apart: the folder (DOS names from the top, and the host
// names they were found under) and the last name as given.
struct Path {
  std::vector<std::string> folder;
  std::vector<std::string> hostFolder;
  std::string last;
  bool otherDrive = false;
};

std::string FolderHostPath(const Path& path) { return HostPath(path.hostFolder, path.hostFolder.size()); }

// Reads `text` relative to the current folder. Every folder on the way
// must exist and be visible; the last name is not looked at. 0 or the
// error DOS gives (3: a folder missing, refused or not a folder).
uint16_t ParsePath(const char* text, Path* path) {
  FilesState& files = Files();
  if (files.root.empty()) return PathNotFound;
  std::string rest(text);
  if (rest.size() > DosPathMaximum) return PathNotFound;
  if (rest.size() >= 2 && rest[1] == ':') {
    char drive = rest[0];
    if (drive != 'C' && drive != 'c') path->otherDrive = true;
    rest.erase(0, 2);
  }
  if (path->otherDrive) return PathNotFound;
  std::vector<std::string> parts;
  bool fromTop = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  size_t start = fromTop ? 1 : 0;
  for (size_t i = start; i <= rest.size(); ++i) {
    if (i == rest.size() || rest[i] == '\\' || rest[i] == '/') {
      parts.push_back(rest.substr(start, i - start));
      start = i + 1;
    }
  }
  path->last = parts.back();
  parts.pop_back();
  std::vector<std::string> folder = fromTop ? std::vector<std::string>() : files.current;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (folder.empty()) return PathNotFound;
      folder.pop_back();
      continue;
    }
    std::string name;
    if (!DosName(part, false, &name)) return PathNotFound;
    folder.push_back(name);
  }
  // The host names, found one folder at a time.
  for (const std::string& name : folder) {
    Entry entry;
    if (!FindEntry(FolderHostPath(*path), name, &entry) || !entry.folder) return PathNotFound;
    path->folder.push_back(name);
    path->hostFolder.push_back(entry.hostName);
  }
  return 0;
}

// The path as a folder: its last name ("." and ".." too) taken as one more
// folder. 0 or 3.
uint16_t ParseFolder(const char* text, Path* path) {
  uint16_t status = ParsePath(text, path);
  if (status != 0) return status;
  const std::string last = path->last;
  path->last.clear();
  if (last.empty() || last == ".") return last.empty() && !path->folder.empty() ? PathNotFound : 0;
  if (last == "..") {
    if (path->folder.empty()) return PathNotFound;
    path->folder.pop_back();
    path->hostFolder.pop_back();
    return 0;
  }
  std::string name;
  Entry entry;
  if (!DosName(last, false, &name) || !FindEntry(FolderHostPath(*path), name, &entry) ||
      !entry.folder)
    return PathNotFound;
  path->folder.push_back(name);
  path->hostFolder.push_back(entry.hostName);
  return 0;
}

// ---- Dates -------------------------------------------------------------------
// A file the program writes is dated by the emulated clock, on a fixed day
// (1 January 2000) while the clock is the virtual one: the emulated PC has
// no calendar of its own.
time_t EmulatedNow() {
  if (TheMachine().devices.realClock) return time(nullptr);
  uint32_t ms = ClockMilliseconds();
  struct tm day {};
  day.tm_year = 100;
  day.tm_mon = 0;
  day.tm_mday = 1;
  day.tm_hour = int(ms / 3600000);
  day.tm_min = int(ms / 60000 % 60);
  day.tm_sec = int(ms / 1000 % 60);
  day.tm_isdst = -1;
  return mktime(&day);
}

void DosDateTime(time_t when, uint16_t* date, uint16_t* time) {
  struct tm local {};
  localtime_r(&when, &local);
  int year = local.tm_year + 1900;
  if (year < 1980) {
    *date = (1 << 5) | 1;  // 1 January 1980, DOS's first day
    *time = 0;
    return;
  }
  if (year > 2107) year = 2107;
  *date = uint16_t(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  *time = uint16_t((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

uint8_t Attributes(const Entry& entry) {
  uint8_t attributes = entry.folder ? AttributeFolder : AttributeArchive;
  if (!(entry.info.st_mode & S_IWUSR)) attributes |= AttributeReadOnly;
  return attributes;
}

// ---- Handles -------------------------------------------------------------------

OpenHandle* Handle(uint16_t handle) {
  FilesState& files = Files();
  if (handle >= 20 || !files.handles[handle].used) return nullptr;
  return &files.handles[handle];
}

uint16_t FreeHandle(uint16_t* handle) {
  FilesState& files = Files();
  for (uint16_t h = 0; h < 20; ++h)
    if (!files.handles[h].used) {
      *handle = h;
      return 0;
    }
  return NoHandleLeft;
}

uint16_t HostError(int error) {
  switch (error) {
    case ENOENT: return FileNotFound;
    case ENOTDIR: return PathNotFound;
    case EMFILE: case ENFILE: return NoHandleLeft;
    default: return AccessDenied;
  }
}

uint16_t OpenHost(const std::string& hostPath, int flags, uint8_t access, uint16_t* handle) {
  uint16_t h;
  if (uint16_t status = FreeHandle(&h)) return status;
  int fd = open(hostPath.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return HostError(errno);
  OpenHandle& open = Files().handles[h];
  open = OpenHandle();
  open.used = true;
  open.fd = fd;
  open.access = access;
  *handle = h;
  return 0;
}

// The file found at a path as it may be opened: the link resolved (Examine
// let only those inside through).
std::string ResolvedHostPath(const std::string& hostPath) {
  char resolved[PATH_MAX];
  return realpath(hostPath.c_str(), resolved) ? std::string(resolved) : hostPath;
}

int64_t HostSize(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 ? int64_t(info.st_size) : 0;
}

// ---- Searches ------------------------------------------------------------------
// The DTA's first 21 bytes are DOS's own: here the drive (byte 0), the
// search template in FCB form (1-11), the attributes asked for (12), the
// search's serial number (13-16) and the index of the next entry (17-20).

void Put16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
void Put32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i)); }
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// "*.TXT" as DOS's 11-character template: "????????TXT".
bool MakeTemplate(const std::string& raw, char templ[11]) {
  memset(templ, ' ', 11);
  if (raw == "." || raw == "..") {
    memcpy(templ, raw.data(), raw.size());
    return true;
  }
  std::string name;
  if (!DosName(raw, true, &name)) return false;
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot), extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (size_t i = 0; i < base.size(); ++i) {
    if (base[i] == '*') { memset(templ + i, '?', 8 - i); break; }
    templ[i] = base[i];
  }
  for (size_t i = 0; i < extension.size(); ++i) {
    if (extension[i] == '*') { memset(templ + 8 + i, '?', 3 - i); break; }
    templ[8 + i] = extension[i];
  }
  return true;
}

bool Matches(const char templ[11], const std::string& name) {
  char form[11];
  memset(form, ' ', 11);
  if (name == "." || name == "..") {
    memcpy(form, name.data(), name.size());
  } else {
    size_t dot = name.find('.');
    memcpy(form, name.data(), std::min(dot, name.size()));
    if (dot != std::string::npos) memcpy(form + 8, name.data() + dot + 1, name.size() - dot - 1);
  }
  for (int i = 0; i < 11; ++i)
    if (templ[i] != '?' && templ[i] != form[i]) return false;
  return true;
}

// The folder's entries as a search sees them: "." and ".." first in a
// folder below the top, as DOS keeps them.
std::vector<Entry> SearchEntries(const std::vector<std::string>& hostFolder) {
  std::vector<Entry> entries;
  std::string path = HostPath(hostFolder, hostFolder.size());
  if (!hostFolder.empty()) {
    for (const char* dots : {".", ".."}) {
      Entry entry;
      entry.name = dots;
      entry.folder = true;
      if (stat(path.c_str(), &entry.info) != 0) return {};
      entries.push_back(entry);
    }
  }
  std::vector<Entry> listed = ListFolder(path);
  entries.insert(entries.end(), listed.begin(), listed.end());
  return entries;
}

std::vector<std::string>* SearchFolder(uint32_t serial) {
  for (FolderSearchState& search : Files().searches)
    if (search.serial == serial) return &search.folder;
  return nullptr;
}

// The entries of the search that ran last, so that a listing of n files
// reads the host folder once, not n times. A search that starts, or any
// other search's turn, reads it afresh.
struct ListingCache {
  uint32_t serial = 0;
  std::vector<Entry> entries;
} gListing;

// Fills the DTA with the first entry from `index` on that matches, or
// gives 12h.
uint16_t Continue(uint8_t* area, const std::vector<std::string>& hostFolder, uint32_t index) {
  const uint8_t wanted = area[12];
  const uint32_t serial = Get32(area + 13);
  if (index == 0 || gListing.serial != serial) {
    gListing.serial = serial;
    gListing.entries = SearchEntries(hostFolder);
  }
  const std::vector<Entry>& entries = gListing.entries;
  for (; index < entries.size(); ++index) {
    const Entry& entry = entries[index];
    const uint8_t attributes = Attributes(entry);
    if (attributes & (AttributeHidden | AttributeSystem | AttributeFolder) & ~wanted) continue;
    if (!Matches(reinterpret_cast<const char*>(area + 1), entry.name)) continue;
    Put32(area + 17, index + 1);
    area[21] = attributes;
    uint16_t date, time;
    DosDateTime(entry.info.st_mtime, &date, &time);
    Put16(area + 22, time);
    Put16(area + 24, date);
    const uint64_t size = entry.folder ? 0 : uint64_t(entry.info.st_size);
    Put32(area + 26, uint32_t(std::min<uint64_t>(size, 0xFFFFFFFFu)));
    memset(area + 30, 0, 13);
    memcpy(area + 30, entry.name.data(), entry.name.size());
    return 0;
  }
  Put32(area + 17, uint32_t(entries.size()));
  return NoMoreFiles;
}

}  // namespace

FilesState::~FilesState() {
  for (OpenHandle& handle : handles)
    if (handle.used && handle.fd >= 0) close(handle.fd);
}

void ResetFiles(const MachineConfig& config) {
  FilesState& files = Files();
  char resolved[PATH_MAX];
  const std::string root = config.filesRoot.empty() ? "." : config.filesRoot;
  struct stat info;
  files.root = realpath(root.c_str(), resolved) && stat(resolved, &info) == 0 &&
                       S_ISDIR(info.st_mode)
                   ? std::string(resolved)
                   : std::string();
  for (uint16_t h = 0; h < 5; ++h) {
    files.handles[h].used = true;
    files.handles[h].device = true;
    files.handles[h].access = 2;
  }
  files.freeBytes = config.faults.filesFreeBytes;
  gListing = ListingCache();
}

uint16_t DosFileCreate(const char* text, uint16_t attributes, uint16_t* handle) {
  Path path;
  if (uint16_t status = ParsePath(text, &path)) return status;
  if (attributes & (AttributeLabel | AttributeFolder)) return AccessDenied;
  std::string name;
  if (!DosName(path.last, false, &name)) return PathNotFound;
  const std::string folder = FolderHostPath(path);
  Entry entry;
  std::string hostPath = folder + "/" + name;
  if (FindEntry(folder, name, &entry)) {
    if (entry.folder || (Attributes(entry) & AttributeReadOnly)) return AccessDenied;
    hostPath = ResolvedHostPath(folder + "/" + entry.hostName);
  } else {
    struct stat info;
    // A host entry of that very name that the program cannot see (a link
    // out, a device) is never written through.
    if (lstat(hostPath.c_str(), &info) == 0) return AccessDenied;
  }
  const int64_t before = entry.folder || entry.hostName.empty() ? 0 : int64_t(entry.info.st_size);
  if (uint16_t status = OpenHost(hostPath, O_RDWR | O_CREAT | O_TRUNC, 2, handle)) return status;
  FilesState& files = Files();
  if (files.freeBytes >= 0) files.freeBytes += before;
  files.handles[*handle].written = true;
  if (attributes & AttributeReadOnly) fchmod(files.handles[*handle].fd, 0444);
  return 0;
}

uint16_t DosFileOpen(const char* text, uint8_t mode, uint16_t* handle) {
  const uint8_t access = mode & 7;
  if (access > 2) return InvalidAccess;
  Path path;
  if (uint16_t status = ParsePath(text, &path)) return status;
  std::string name;
  Entry entry;
  if (!DosName(path.last, false, &name) || !FindEntry(FolderHostPath(path), name, &entry))
    return FileNotFound;
  if (entry.folder) return AccessDenied;
  if (access != 0 && (Attributes(entry) & AttributeReadOnly)) return AccessDenied;
  static const int flags[3] = {O_RDONLY, O_WRONLY, O_RDWR};
  return OpenHost(ResolvedHostPath(FolderHostPath(path) + "/" + entry.hostName), flags[access],
                  access, handle);
}

uint16_t DosFileClose(uint16_t handle) {
  OpenHandle* open = Handle(handle);
  if (!open) return InvalidHandle;
  if (open->fd >= 0) {
    if (open->written) {
      const struct timespec times[2] = {{EmulatedNow(), 0}, {EmulatedNow(), 0}};
      futimens(open->fd, times);
    }
    close(open->fd);
  }
  *open = OpenHandle();
  return 0;
}

uint16_t DosFileRead(uint16_t handle, void* buffer, uint16_t bytes, uint16_t* read) {
  *read = 0;
  OpenHandle* open = Handle(handle);
  if (!open) return InvalidHandle;
  if (open->access == 1) return AccessDenied;
  if (open->device) return 0;  // no one types at the standard input
  if (++Files().readCalls == CurrentConfig().faults.filesFailRead) return ReadFault;
  const ssize_t got = pread(open->fd, buffer, bytes, off_t(open->position));
  if (got < 0) return AccessDenied;
  open->position += uint32_t(got);
  *read = uint16_t(got);
  return 0;
}

// The end of a run stopped as by a power cut: the host's file descriptors
// go with the process, nothing is closed through DOS, nothing flushed or
// dated, and no exit handler runs.
[[noreturn]] static void PowerCut(uint32_t write) {
  fflush(stdout);
  fprintf(stderr, "power cut after write %u to a file (--files-stop-after-write)\n", unsigned(write));
  fflush(stderr);
  _exit(PowerCutStatus);
}

uint16_t DosFileWrite(uint16_t handle, const void* buffer, uint16_t bytes, uint16_t* written) {
  *written = 0;
  OpenHandle* open = Handle(handle);
  if (!open) return InvalidHandle;
  if (open->access == 0) return AccessDenied;
  if (open->device) {
    if (handle == 1 || handle == 2) fwrite(buffer, 1, bytes, handle == 1 ? stdout : stderr);
    *written = bytes;
    return 0;
  }
  FilesState& files = Files();
  if (++files.writeCalls == CurrentConfig().faults.filesFailWrite) return WriteFault;
  const int64_t size = HostSize(open->fd);
  const int64_t end = int64_t(open->position) + bytes;
  // What the write adds to the file must fit on the drive; DOS writes what
  // fits and reports the count (a full disk is no error code).
  int64_t fits = bytes;
  if (files.freeBytes >= 0 && end > size && end - size > files.freeBytes)
    fits = std::max<int64_t>(0, bytes - (end - size - files.freeBytes));
  if (int64_t(open->position) + fits > FileMaximum)
    fits = std::max<int64_t>(0, FileMaximum - int64_t(open->position));
  if (bytes == 0) {
    // Cuts or extends the file to the position; an extension that does not
    // fit leaves the file as it was.
    const int64_t growth = int64_t(open->position) - size;
    if ((files.freeBytes >= 0 && growth > files.freeBytes) || open->position > FileMaximum) return 0;
    if (ftruncate(open->fd, off_t(open->position)) != 0) return AccessDenied;
    if (files.freeBytes >= 0) files.freeBytes -= growth;
    open->written = true;
    if (files.writeCalls == CurrentConfig().faults.filesStopAfterWrite) PowerCut(files.writeCalls);
    return 0;
  }
  ssize_t put = fits > 0 ? pwrite(open->fd, buffer, size_t(fits), off_t(open->position)) : 0;
  if (put < 0) return AccessDenied;
  if (files.freeBytes >= 0) files.freeBytes -= std::max<int64_t>(0, HostSize(open->fd) - size);
  open->position += uint32_t(put);
  open->written = true;
  *written = uint16_t(put);
  if (files.writeCalls == CurrentConfig().faults.filesStopAfterWrite) PowerCut(files.writeCalls);
  return 0;
}

uint16_t DosFileSeek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t* position) {
  OpenHandle* open = Handle(handle);
  if (!open) return InvalidHandle;
  if (origin > 2) return InvalidFunction;
  if (open->device) {
    *position = 0;
    return 0;
  }
  uint32_t base = origin == 0 ? 0 : origin == 1 ? open->position : uint32_t(HostSize(open->fd));
  // As on DOS the position is a 32-bit number that wraps: a seek before the
  // start is no error, and reads there give nothing.
  open->position = base + uint32_t(offset);
  *position = open->position;
  return 0;
}

uint16_t DosFileDelete(const char* text) {
  Path path;
  if (uint16_t status = ParsePath(text, &path)) return status;
  std::string name;
  Entry entry;
  if (!DosName(path.last, false, &name) || !FindEntry(FolderHostPath(path), name, &entry))
    return FileNotFound;
  if (entry.folder || (Attributes(entry) & AttributeReadOnly)) return AccessDenied;
  if (unlink((FolderHostPath(path) + "/" + entry.hostName).c_str()) != 0) return AccessDenied;
  if (Files().freeBytes >= 0) Files().freeBytes += entry.info.st_size;
  return 0;
}

// The DOS name and host path of an entry a call is to make at `path`
// (a rename's target, a new folder): refused when the name is no DOS name,
// or when anything stands there already, a DOS entry or a host file the
// drive does not show.
static uint16_t FreshEntry(const Path& path, std::string* name, std::string* target) {
  if (!DosName(path.last, false, name)) return PathNotFound;
  *target = FolderHostPath(path) + "/" + *name;
  Entry existing;
  struct stat info;
  if (FindEntry(FolderHostPath(path), *name, &existing) || lstat(target->c_str(), &info) == 0)
    return AccessDenied;
  return 0;
}

uint16_t DosFileRename(const char* fromText, const char* toText) {
  Path from, to;
  if (uint16_t status = ParsePath(fromText, &from)) return status;
  std::string fromName;
  Entry entry;
  if (!DosName(from.last, false, &fromName) || !FindEntry(FolderHostPath(from), fromName, &entry))
    return FileNotFound;
  // Another drive is one this PC lacks: its path is not found, as DOS
  // answers for a drive it does not have.
  if (uint16_t status = ParsePath(toText, &to)) return status;
  std::string toName, target;
  if (uint16_t status = FreshEntry(to, &toName, &target)) return status;
  // A folder cannot go inside itself.
  if (entry.folder) {
    std::vector<std::string> moved = from.folder;
    moved.push_back(fromName);
    if (to.folder.size() >= moved.size() &&
        std::equal(moved.begin(), moved.end(), to.folder.begin()))
      return AccessDenied;
  }
  if (rename((FolderHostPath(from) + "/" + entry.hostName).c_str(), target.c_str()) != 0)
    return AccessDenied;
  return 0;
}

uint16_t DosFolderMake(const char* text) {
  Path path;
  if (uint16_t status = ParsePath(text, &path)) return status;
  std::string name, target;
  if (uint16_t status = FreshEntry(path, &name, &target)) return status;
  if (mkdir(target.c_str(), 0777) != 0) return AccessDenied;
  return 0;
}

uint16_t DosFolderRemove(const char* text) {
  Path path;
  if (uint16_t status = ParseFolder(text, &path)) return status;
  if (path.folder.empty()) return AccessDenied;  // the top
  if (path.folder == Files().current) return CurrentFolder;
  // Removed only when the host folder is empty: entries the program cannot
  // see are never taken with it.
  const std::string host = FolderHostPath(path);
  if (DIR* folder = opendir(host.c_str())) {
    bool empty = true;
    while (const dirent* item = readdir(folder))
      empty = empty && (strcmp(item->d_name, ".") == 0 || strcmp(item->d_name, "..") == 0);
    closedir(folder);
    if (!empty) return AccessDenied;
  }
  if (rmdir(host.c_str()) != 0) return AccessDenied;
  return 0;
}

uint16_t DosFolderChange(const char* text) {
  Path path;
  if (uint16_t status = ParseFolder(text, &path)) return status;
  std::string joined;
  for (const std::string& name : path.folder) joined += (joined.empty() ? "" : "\\") + name;
  if (joined.size() > FolderMaximum) return PathNotFound;
  Files().current = path.folder;
  return 0;
}

uint16_t DosFolderCurrent(uint8_t drive, char* folder64) {
  if (drive != 0 && drive != 3) return InvalidDrive;
  std::string joined;
  for (const std::string& name : Files().current) joined += (joined.empty() ? "" : "\\") + name;
  memcpy(folder64, joined.c_str(), joined.size() + 1);
  return 0;
}

uint8_t DosDriveCurrent() { return 2; }

void DosSetTransferArea(void* area43) { Files().transferArea = static_cast<uint8_t*>(area43); }

uint16_t DosFindFirst(const char* text, uint16_t attributes) {
  uint8_t* area = Files().transferArea;
  if (!area) Fault("int 21h 4Eh: no transfer area set (1Ah)");
  Path path;
  if (uint16_t status = ParsePath(text, &path)) return status;
  memset(area, 0, 21);
  area[0] = 3;
  // The volume label alone: the drive has none.
  if ((attributes & 0xFF) == AttributeLabel) return NoMoreFiles;
  if (!MakeTemplate(path.last, reinterpret_cast<char*>(area + 1))) return NoMoreFiles;
  area[12] = uint8_t(attributes);
  FilesState& files = Files();
  FolderSearchState search;
  search.serial = files.nextSerial++;
  search.folder = path.hostFolder;
  files.searches.push_back(search);
  if (files.searches.size() > SearchesKept) files.searches.pop_front();
  Put32(area + 13, search.serial);
  return Continue(area, path.hostFolder, 0);
}

uint16_t DosFindNext() {
  uint8_t* area = Files().transferArea;
  if (!area) Fault("int 21h 4Fh: no transfer area set (1Ah)");
  const std::vector<std::string>* folder = SearchFolder(Get32(area + 13));
  if (!folder) return NoMoreFiles;
  return Continue(area, *folder, Get32(area + 17));
}

}  // namespace emu
