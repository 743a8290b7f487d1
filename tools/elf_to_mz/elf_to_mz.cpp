// elf_to_mz IN.elf OUT.EXE: turns a program linked with pc/dos/dos.ld into
// a small-model MZ executable, and prints how much of each 64 KB segment
// the program uses:
//   DEMO800.EXE: code 53,839 bytes, 11,697 free; data 40,988 bytes (+ 8,192 stack), 16,352 free
// and for a program with a heap (the section .heap, mem/heap_storage.h),
// its size beside the stack's:
//   EDITOR.EXE: code 50,001 bytes, 15,535 free; data 30,000 bytes (+ 8,192 heap, + 8,192 stack), 19,148 free
// A program that does not fit gets one line per segment it overflows, e.g.
//   DEMO800.EXE: the code segment is 2,345 bytes over its 65,536
// and no executable.
//
// elf_to_mz --link OUT.EXE LINKER ARGS...: runs the link (the build's link
// launcher, see cmake/DosProgram.cmake). An overflowing segment makes lld
// fail with relocation errors ("R_386_16 out of range") that say nothing
// about the cause; so after a failed link the tool links again with
// --noinhibit-exec, which turns those errors into warnings and keeps the
// ELF file, measures it and reports the overflow as above. A failure with
// both segments within their 64 KB is reported with the linker's own
// words. Either way the ELF file and any EXE of an earlier build are
// removed, so the build stops there and leaves no program behind.
//
// A program whose code overflows its segment is linked once more with its
// movable code (the opt-in parts of the toolkit, tools/elf_to_mz/far_code.h)
// in a second code segment, and its line then says so:
//   VIEWER.EXE: code 40,000 bytes, 25,536 free; far code 30,000 bytes, 35,536 free; data ...
// A program that fits one segment is linked exactly as before, unless
// --far-code asks for the second segment anyway (a program that wants
// room in the first, the tests of the transfers).
//
// The ELF holds executable sections (the code segment, addresses from 0)
// and data sections (the data segment, also from 0: initialised data, then
// zero data). The executable is a 32-byte header, the code padded to a
// paragraph, the far code (if any, sections .fartext*) padded to a
// paragraph, then the initialised data. It needs no relocations: the loader
// relocates CS and SS itself, and SS = DS is all the start-up code needs.
// The data segment is a full 64 KB: zero data and the stack follow the
// initialised data, and SP starts at its top.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "elf_object.h"
#include "far_code.h"

extern char** environ;

namespace {

constexpr uint32_t kSegmentBytes = 65536;
constexpr uint32_t kMinimumStack = 8192;
constexpr uint16_t kStackTop = 0xFFFC;  // the start-up code sets ESP to this too
// Data and zero data may fill the data segment up to here; the stack takes
// the rest below SP (the 4 bytes above it stay unused).
constexpr uint32_t kDataLimit = kStackTop - kMinimumStack;

struct Image {
  std::vector<uint8_t> code;
  std::vector<uint8_t> farCode;  // the second code segment, when the program has one
  std::vector<uint8_t> data;  // initialised part of the data segment
  uint32_t dataEnd = 0;       // end of the zero data and the heap
  uint32_t heapBytes = 0;     // the heap's share of it
  uint32_t entry = 0;
};

template <typename T>
T Read(const std::vector<uint8_t>& file, size_t offset) {
  T value;
  if (offset + sizeof(T) > file.size()) throw std::string("truncated ELF file");
  std::memcpy(&value, file.data() + offset, sizeof(T));
  return value;
}

void Place(std::vector<uint8_t>& segment, uint32_t address, const uint8_t* bytes,
           uint32_t size) {
  if (segment.size() < address + size) segment.resize(address + size);
  std::memcpy(segment.data() + address, bytes, size);
}

Image Load(const std::vector<uint8_t>& file) {
  if (file.size() < 52 || std::memcmp(file.data(), "\x7f" "ELF\x01\x01", 6) != 0)
    throw std::string("not a 32-bit little-endian ELF file");
  Image image;
  image.entry = Read<uint32_t>(file, 24);
  uint32_t sectionTable = Read<uint32_t>(file, 32);
  uint16_t entrySize = Read<uint16_t>(file, 46);
  uint16_t count = Read<uint16_t>(file, 48);
  uint16_t namesIndex = Read<uint16_t>(file, 50);
  uint32_t names = namesIndex != 0 && namesIndex < count
                       ? Read<uint32_t>(file, sectionTable + (size_t)namesIndex * entrySize + 16)
                       : 0;
  constexpr uint32_t kAlloc = 2, kExec = 4, kNoBits = 8;
  for (uint16_t i = 0; i < count; ++i) {
    size_t at = sectionTable + (size_t)i * entrySize;
    uint32_t type = Read<uint32_t>(file, at + 4);
    uint32_t flags = Read<uint32_t>(file, at + 8);
    uint32_t address = Read<uint32_t>(file, at + 12);
    uint32_t offset = Read<uint32_t>(file, at + 16);
    uint32_t size = Read<uint32_t>(file, at + 20);
    if (!(flags & kAlloc) || size == 0) continue;
    if (type != kNoBits && offset + (size_t)size > file.size())
      throw std::string("section outside the file");
    // Beyond any segment, overflowing or not: a broken file.
    if (address + (uint64_t)size > 16 * kSegmentBytes)
      throw std::string("a section runs past 1 MB");
    const size_t name = (size_t)names + Read<uint32_t>(file, at);
    const bool far = names != 0 && name + 8 <= file.size() &&
                     std::memcmp(file.data() + name, ".fartext", 8) == 0;
    if (flags & kExec) {
      Place(far ? image.farCode : image.code, address, file.data() + offset, size);
    } else if (type == kNoBits) {
      if (address + size > image.dataEnd) image.dataEnd = address + size;
      if (names != 0 && name + 6 <= file.size() && std::memcmp(file.data() + name, ".heap", 6) == 0)
        image.heapBytes = size;
    } else {
      Place(image.data, address, file.data() + offset, size);
      if (address + size > image.dataEnd) image.dataEnd = address + size;
    }
  }
  return image;
}

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  out[at] = (uint8_t)value;
  out[at + 1] = (uint8_t)(value >> 8);
}

// 53839 -> "53,839".
std::string Grouped(uint64_t value) {
  std::string digits = std::to_string(value);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string Bytes(uint64_t count) {
  return Grouped(count) + (count == 1 ? " byte" : " bytes");
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The lines that say which segments the image overflows; empty when it fits.
std::string Overflows(const Image& image, const std::string& name) {
  std::string lines;
  if (image.code.size() > kSegmentBytes)
    lines += name + ": the code segment is " + Bytes(image.code.size() - kSegmentBytes) +
             " over its " + Grouped(kSegmentBytes) + "\n";
  if (image.farCode.size() > kSegmentBytes)
    lines += name + ": the second code segment is " +
             Bytes(image.farCode.size() - kSegmentBytes) + " over its " +
             Grouped(kSegmentBytes) + "\n";
  if (image.dataEnd > kDataLimit)
    lines += name + ": the data segment is " + Bytes(image.dataEnd - kDataLimit) + " over its " +
             Grouped(kSegmentBytes) + " (with " + Grouped(kMinimumStack) + " of stack" +
             (image.heapBytes ? " and a heap of " + Grouped(image.heapBytes) : std::string()) +
             ")\n";
  return lines;
}

std::string Usage(const Image& image, const std::string& name) {
  const std::string heap =
      image.heapBytes ? Grouped(image.heapBytes) + " heap, + " : std::string();
  const std::string farCode =
      image.farCode.empty() ? std::string()
                            : "; far code " + Grouped(image.farCode.size()) + " bytes, " +
                                  Grouped(kSegmentBytes - image.farCode.size()) + " free";
  return name + ": code " + Grouped(image.code.size()) + " bytes, " +
         Grouped(kSegmentBytes - image.code.size()) + " free" + farCode + "; data " +
         Grouped(image.dataEnd - image.heapBytes) + " bytes (+ " + heap +
         Grouped(kMinimumStack) + " stack), " + Grouped(kDataLimit - image.dataEnd) + " free\n";
}

std::vector<uint8_t> MakeExecutable(Image image) {
  image.code.resize((image.code.size() + 15) & ~(size_t)15);
  image.farCode.resize((image.farCode.size() + 15) & ~(size_t)15);
  image.data.resize((image.data.size() + 15) & ~(size_t)15);
  std::vector<uint8_t> out(32, 0);
  out.insert(out.end(), image.code.begin(), image.code.end());
  out.insert(out.end(), image.farCode.begin(), image.farCode.end());
  out.insert(out.end(), image.data.begin(), image.data.end());
  uint32_t fileSize = (uint32_t)out.size();
  uint32_t extraParagraphs = (kSegmentBytes - (uint32_t)image.data.size()) / 16;
  out[0] = 'M';
  out[1] = 'Z';
  Put16(out, 2, fileSize % 512);
  Put16(out, 4, (fileSize + 511) / 512);
  Put16(out, 6, 0);                 // relocations
  Put16(out, 8, 2);                 // header paragraphs
  Put16(out, 10, extraParagraphs);  // minimum and maximum: exactly the segment,
  Put16(out, 12, extraParagraphs);  // so that the rest of memory stays free
  Put16(out, 14, (uint32_t)(image.code.size() + image.farCode.size()) / 16);  // SS, relative
  Put16(out, 16, kStackTop);
  Put16(out, 18, 0);
  Put16(out, 20, image.entry);      // IP
  Put16(out, 22, 0);                // CS, relative
  Put16(out, 24, 0x1C);
  return out;
}

Image LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::string("cannot read ") + path;
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                            std::istreambuf_iterator<char>());
  return Load(file);
}

int Convert(const std::string& elf, const std::string& exePath) {
  const std::string name = FileName(exePath);
  try {
    const Image image = LoadFile(elf);
    const std::string overflows = Overflows(image, name);
    if (!overflows.empty()) {
      std::fputs(overflows.c_str(), stderr);
      std::remove(exePath.c_str());
      return 1;
    }
    std::fputs(Usage(image, name).c_str(), stdout);
    std::vector<uint8_t> exe = MakeExecutable(image);
    std::ofstream out(exePath, std::ios::binary);
    out.write((const char*)exe.data(), (std::streamsize)exe.size());
    if (!out) throw std::string("cannot write ") + exePath;
  } catch (const std::string& error) {
    std::fprintf(stderr, "elf_to_mz: %s\n", error.c_str());
    std::remove(exePath.c_str());
    return 1;
  }
  return 0;
}

// Runs the command with stdout and stderr into `output`; its exit status,
// or -1 when it could not run.
int Run(const std::vector<std::string>& command, std::string* output) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> args;
  for (const std::string& arg : command) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t child;
  const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output->append(buffer, n);
  close(pipeEnds[0]);
  if (spawned != 0) {
    *output += command[0] + ": cannot run it\n";
    return -1;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Options of the link command whose value is the next argument.
bool TakesValue(const std::string& option) {
  return option == "-o" || option == "-T" || option == "-u" || option == "-L" || option == "-e" ||
         option == "-m" || option == "-Map";
}

// The link command with the movable objects of its inputs rewritten for a
// second code segment (tools/elf_to_mz/far_code.h), written into `folder`:
// an object on the command line is replaced by its rewritten copy, an
// archive holding movable members by all its members between --start-lib
// and --end-lib, which the linker takes from as lazily as from the archive.
// The linker takes from archives in any order, so the groups around them
// go (lld allows no lazy list inside a group), and an archive named twice
// is read once. Empty when no input is movable.
std::vector<std::string> FarLinkCommand(const std::vector<std::string>& command,
                                        const std::string& folder) {
  struct Input {
    size_t argument;
    std::vector<std::string> paths;  // the files that replace it
  };
  std::vector<elf::Object> objects;
  std::vector<std::pair<size_t, size_t>> placeOf;  // object -> (input, path index)
  std::vector<Input> inputs;
  mkdir(folder.c_str(), 0777);
  std::vector<std::string> seen;
  std::vector<bool> dropped(command.size(), false);
  for (size_t i = 1; i < command.size(); ++i) {
    const std::string& arg = command[i];
    if (arg == "--start-group" || arg == "--end-group") dropped[i] = true;
    if (TakesValue(command[i - 1]) || arg.empty() || arg[0] == '-') continue;
    if (!EndsWith(arg, ".o") && !EndsWith(arg, ".obj") && !EndsWith(arg, ".a")) continue;
    if (std::find(seen.begin(), seen.end(), arg) != seen.end()) {
      dropped[i] = true;
      continue;
    }
    seen.push_back(arg);
    // An input that is not there leaves the link as it was (the linker has
    // said so).
    if (access(arg.c_str(), R_OK) != 0) return {};
    const std::vector<uint8_t> file = elf::ReadFile(arg);
    std::vector<elf::Member> members;
    const bool archive = elf::IsArchive(file);
    if (archive) members = elf::ReadArchive(file, arg);
    else members.push_back({FileName(arg), file});
    Input input{i, {}};
    bool movable = false;
    for (size_t m = 0; m < members.size(); ++m) {
      const std::string path = folder + "/" + std::to_string(i) + "_" + std::to_string(m) + "_" +
                               FileName(members[m].name);
      input.paths.push_back(path);
      elf::Object object = elf::Read(members[m].bytes, path);
      if (far_code::IsMovable(object)) {
        movable = true;
        placeOf.emplace_back(inputs.size(), m);
        objects.push_back(std::move(object));
      } else {
        elf::WriteFile(path, members[m].bytes);
      }
    }
    if (movable) inputs.push_back(input);
  }
  if (objects.empty()) return {};
  std::vector<elf::Object*> movable;
  for (elf::Object& object : objects) movable.push_back(&object);
  far_code::Rewrite(movable);
  for (size_t k = 0; k < objects.size(); ++k)
    elf::WriteFile(inputs[placeOf[k].first].paths[placeOf[k].second], elf::Write(objects[k]));
  std::vector<std::string> rewritten;
  size_t next = 0;
  for (size_t i = 0; i < command.size(); ++i) {
    if (dropped[i]) continue;
    if (next < inputs.size() && inputs[next].argument == i) {
      const bool archive = EndsWith(command[i], ".a");
      if (archive) rewritten.push_back("--start-lib");
      for (const std::string& path : inputs[next].paths) rewritten.push_back(path);
      if (archive) rewritten.push_back("--end-lib");
      ++next;
    } else {
      rewritten.push_back(command[i]);
    }
  }
  return rewritten;
}

bool Fits(const std::string& elfPath, const std::string& exePath) {
  try {
    return Overflows(LoadFile(elfPath), FileName(exePath)).empty();
  } catch (const std::string&) {
    return false;
  }
}

// The lines that say by how much the program's segments overflow, from a
// link that keeps going past relocations out of range; empty if even that
// link fails or the segments fit.
std::string MeasureOverflow(const std::vector<std::string>& command, const std::string& elf,
                            const std::string& exePath) {
  std::vector<std::string> measuring = command;
  measuring.push_back("--noinhibit-exec");
  std::string ignored;
  if (Run(measuring, &ignored) != 0) return std::string();
  try {
    return Overflows(LoadFile(elf), FileName(exePath));
  } catch (const std::string&) {
    return std::string();
  }
}

// Removes what a failed link leaves (the ELF file, and the EXE of an earlier
// build, which would otherwise stay beside the fresh host program as if this
// link had made it), says why in `message` and returns the status.
int Failed(const std::string& elf, const std::string& exePath, const std::string& message,
           int status) {
  if (!elf.empty()) std::remove(elf.c_str());
  std::remove(exePath.c_str());
  std::fputs(message.c_str(), stderr);
  return status > 0 ? status : 1;
}

int Link(const std::string& exePath, const std::vector<std::string>& command, bool farCode) {
  std::string elf;
  for (size_t i = 0; i + 1 < command.size(); ++i)
    if (command[i] == "-o") elf = command[i + 1];
  std::string output;
  std::string overflows;
  int status = 0;
  if (!farCode || elf.empty()) {
    status = Run(command, &output);
    if (status == 0 && (elf.empty() || Fits(elf, exePath))) {
      std::fputs(output.c_str(), stdout);
      return 0;
    }
    if (elf.empty()) return Failed(elf, exePath, output, status);
    overflows = MeasureOverflow(command, elf, exePath);
    if (overflows.empty()) return Failed(elf, exePath, output, status);
  }
  // Too big for one code segment: the program's movable code goes to a
  // second one. A data segment that overflows stays as it is.
  std::vector<std::string> farCommand;
  try {
    farCommand = FarLinkCommand(command, elf + ".far");
  } catch (const std::string& error) {
    return Failed(elf, exePath, overflows + "elf_to_mz: " + error + "\n", 1);
  }
  if (farCommand.empty()) {
    if (farCode) return Link(exePath, command, false);  // nothing movable: one segment
    return Failed(elf, exePath, overflows, status);
  }
  std::string farOutput;
  status = Run(farCommand, &farOutput);
  if (status == 0 && Fits(elf, exePath)) {
    std::fputs(farOutput.c_str(), stdout);
    return 0;
  }
  const std::string farOverflows = MeasureOverflow(farCommand, elf, exePath);
  return Failed(elf, exePath, farOverflows.empty() ? farOutput : farOverflows, status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--link") == 0 && std::strcmp(argv[2], "--far-code") == 0)
    return Link(argv[3], std::vector<std::string>(argv + 4, argv + argc), true);
  if (argc >= 4 && std::strcmp(argv[1], "--link") == 0)
    return Link(argv[2], std::vector<std::string>(argv + 3, argv + argc), false);
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: elf_to_mz IN.elf OUT.EXE\n"
                 "       elf_to_mz --link [--far-code] OUT.EXE LINKER ARGS...\n");
    return 2;
  }
  return Convert(argv[1], argv[2]);
}
